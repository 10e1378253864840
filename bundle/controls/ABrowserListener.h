// A pane's receiver of what happens to the items of a data browser. It overrides what it wants to hear of.
#pragma once

#include "toolbox/DataBrowser.h"

class ABrowserControl;

class ABrowserListener {
public:
    virtual ~ABrowserListener() = default;

    virtual void OnItemAdded(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnItemRemoved(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnEditStarted(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnEditStopped(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnItemSelected(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnItemDeselected(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnItemDoubleClicked(ABrowserControl*, DataBrowserItemID) {}
    // The container's items have been added by then.
    virtual void OnContainerOpened(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnContainerClosing(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnContainerClosed(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnContainerSorting(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnContainerSorted(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnContainerToggled(ABrowserControl*, DataBrowserItemID) {}
    virtual void OnSelectionChanged(ABrowserControl*, DataBrowserItemID) {}
};
