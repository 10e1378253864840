/*
 * Keeps a radio group's selection as an index among its radio items. GetItems builds that list
 * anew from the children at each call, and lookups by ID or title first turn their key into an
 * index in it. SetValue checks the index before the base class stores it. For help, a static
 * callback finds the group from its control, and SupplyItemHelp then picks the item under the
 * mouse.
 */
#include "controls/ARadioGroupControl.h"

#include <algorithm>

#include "controls/HelpContent.h"

namespace {

ACRControl::AClassFactory<ARadioGroupControl> gFactory("rgrp");

template <class Value, class Getter>
SInt16 IndexOf(const std::vector<ARadioItemControl*>& items, const Value& value, Getter getter) {
    // The getter is a projection: each item's ID or title is compared with the value, without
    // building a second list.
    const auto item = std::ranges::find(items, value, getter);
    if (item == items.end()) throw AQVException(kPMGeneralError, "Error: Radio item not found.");
    return static_cast<SInt16>(item - items.begin());
}

bool IsInsideOrOnEdge(Point point, const Rect& rect) {
    return rect.left <= point.h && point.h <= rect.right && rect.top <= point.v && point.v <= rect.bottom;
}

}  // namespace

void ARadioGroupControl::Init(AConstructParam* param) {
    if (!param) return;
    DisposeFirstSubControl(param->control);
    AContainerControl::Init(param);
}

void ARadioGroupControl::SetVisible(bool visible, bool redraw) {
    PassingAQVExceptions("Error: Could not init control visibility.", [&] {
        AControl::SetVisible(visible, redraw);
        // Goes over the children themselves and not over GetItems, so that labels are shown and
        // hidden with the items.
        for (UInt32 i = 0; i < CountChildren(); ++i) GetChild(i)->SetVisible(visible, redraw);
    });
}

void ARadioGroupControl::SetValue(SInt32 index) {
    GetItem(index);  // Raises unless there is such an item.
    AControlGroupControl::SetValue(index);
}

SInt16 ARadioGroupControl::GetIndexByID(UInt32 id) const {
    return IndexOf(GetItems(), id, &ARadioItemControl::GetItemID);
}

SInt16 ARadioGroupControl::GetIndexByTitle(const AQVString& title) const {
    return IndexOf(GetItems(), title, &ARadioItemControl::GetItemTitle);
}

ARadioItemControl* ARadioGroupControl::GetItem(UInt32 index) const {
    const auto items = GetItems();
    // The parameter is unsigned, so an index of -1 arrives as 4294967295 and fails this test as
    // well.
    if (index >= items.size()) throw AQVBadParameterException("The index is out of bound!");
    return items[index];
}

std::vector<ARadioItemControl*> ARadioGroupControl::GetItems() const {
    std::vector<ARadioItemControl*> items;
    for (UInt32 i = 0; i < CountChildren(); ++i) {
        if (auto* item = dynamic_cast<ARadioItemControl*>(GetChild(i))) items.push_back(item);
    }
    return items;
}

OSStatus ARadioGroupControl::InstallItemHelpCallback() {
    return HMInstallControlContentCallback(GetControlRef(), NewHMControlContentUPP(ItemHelpContentCallback));
}

bool ARadioGroupControl::SupplyItemHelp(Point globalMouse, HMHelpContentRec& content) const {
    // The index counts radio items alone, as GetValue does, so the comparison below tells whether
    // this item is the selected one.
    for (SInt32 index = 0; const ARadioItemControl* item : GetItems()) {
        const Rect area = ToGlobalRect(item->GetBounds());
        // Edges count as inside, so a point on an edge shared by two items goes to the earlier
        // one.
        if (IsInsideOrOnEdge(globalMouse, area)) {
            SupplyHelpContent(content, item->GetHelpText(index == GetValue()), area);
            return true;
        }
        ++index;
    }
    return false;
}

OSStatus ARadioGroupControl::ItemHelpContentCallback(ControlRef control, Point globalMouse, HMContentRequest request,
                                                     HMContentProvidedType* outProvided,
                                                     HMHelpContentPtr content) noexcept {
    const auto* group = dynamic_cast<ARadioGroupControl*>(FromControlRef(control));
    // A control that does not belong to a radio group is declined before the group is used.
    if (!group) return eventNotHandledErr;
    return AnswerHelpRequest(request, outProvided, content,
                             [&] { return group->SupplyItemHelp(globalMouse, *content); });
}
