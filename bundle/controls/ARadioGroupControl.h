// A group of radio items, which are selected by their index, their item ID or their item title.
//
// Indexes count the radio items from 0 and pass over any other child, such as a label; -1 is no selection.
#pragma once

#include <vector>

#include "controls/AControlGroupControl.h"
#include "controls/ARadioItemControl.h"

class ARadioGroupControl : public AControlGroupControl {
public:
    // The first embedded control is the nib's placeholder, and is disposed of.
    void Init(AConstructParam* param);

    void SetVisible(bool visible, bool redraw) override;
    void SetValue(SInt32 index) override;
    // The items are no panes: all of them stay in view.
    void SelectPane(UInt32) override {}

    // The first match counts. Without one, these and the lookups below raise AQVException.
    virtual void SelectByID(UInt32 id) { SetValue(GetIndexByID(id)); }
    virtual void SelectByTitle(const AQVString& title) { SetValue(GetIndexByTitle(title)); }
    // Both raise AQVBadParameterException when nothing is selected.
    virtual UInt32 GetSelectedID() const { return GetItem(GetValue())->GetItemID(); }
    virtual AQVString GetSelectedTitle() const { return GetItem(GetValue())->GetItemTitle(); }

    SInt16 GetIndexByID(UInt32 id) const;
    SInt16 GetIndexByTitle(const AQVString& title) const;
    // Borrowed and never null.
    ARadioItemControl* GetItem(UInt32 index) const;
    ARadioItemControl* GetItemByID(UInt32 id) const { return GetItem(GetIndexByID(id)); }
    ARadioItemControl* GetItemByTitle(const AQVString& title) const { return GetItem(GetIndexByTitle(title)); }

    // Makes the group show the help text of the item under the mouse.
    OSStatus InstallItemHelpCallback();

private:
    std::vector<ARadioItemControl*> GetItems() const;
    bool SupplyItemHelp(Point globalMouse, HMHelpContentRec& content) const;
    static OSStatus ItemHelpContentCallback(ControlRef control, Point globalMouse, HMContentRequest request,
                                            HMContentProvidedType* outProvided, HMHelpContentPtr content) noexcept;
};
