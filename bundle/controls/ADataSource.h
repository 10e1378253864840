// A pane's model of the items that a data browser shows: their tree, their traits, their cells and their help texts.
#pragma once

#include "toolbox/DataBrowser.h"

class ADataSource {
public:
    virtual ~ADataSource() = default;

    // The parent kDataBrowserNoItem is the top level. Indexes count from 0.
    virtual UInt32 CountItems(DataBrowserItemID parent) = 0;
    virtual DataBrowserItemID GetItem(DataBrowserItemID parent, UInt32 index) = 0;

    // Each answers whether it has written the value; if not, the browser's own preset holds.
    virtual bool IsItemActive(DataBrowserItemID, Boolean* /*outValue*/) { return false; }
    virtual bool IsItemSelectable(DataBrowserItemID, Boolean* /*outValue*/) { return false; }
    virtual bool IsItemEditable(DataBrowserItemID, Boolean* /*outValue*/) { return false; }
    virtual bool IsItemContainer(DataBrowserItemID, Boolean* /*outValue*/) { return false; }
    virtual bool IsContainerOpenable(DataBrowserItemID, Boolean* /*outValue*/) { return false; }
    virtual bool IsContainerClosable(DataBrowserItemID, Boolean* /*outValue*/) { return false; }
    virtual bool IsContainerSortable(DataBrowserItemID, Boolean* /*outValue*/) { return false; }

    // Fills the cell of one column, with SetDataBrowserItemDataText.
    virtual OSStatus GetItemData(DataBrowserItemID item, DataBrowserPropertyID property,
                                 DataBrowserItemDataRef data) = 0;
    // Null for none. The source keeps the text alive.
    virtual CFStringRef GetHelpText(DataBrowserItemID, DataBrowserPropertyID, DataBrowserItemState) { return nullptr; }
};
