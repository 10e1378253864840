/*
 * Finds popup items by a value's code string, so that adding passes over a value that has an item,
 * while enabling and selecting pass over one that has none.
 */
#include "panes/typequality/ValueItems.h"

namespace {

bool HasItem(const APopupButtonControl& popup, const ATorvelValueTypeUnique& value) {
    return popup.GetItemRecord(value.GetCodeString()).NamesItem();
}

}  // namespace

// Test the result before use: a group without a master gives null, but a master that is no popup
// fails in the cast.
APopupButtonControl* PopupOf(const AControlGroupAction& group) {
    return group.HasMaster() ? &ControlCast<APopupButtonControl>(group.GetMaster()) : nullptr;
}

void AddValueItem(APopupButtonControl& popup, const ATorvelValueTypeUnique& value, MenuRef menu) {
    if (!HasItem(popup, value))
        popup.AddItem(value.GetUserString(), value.GetCodeString(), kWithHelp, kHelpByKey, menu);
}

void EnableValueItem(APopupButtonControl& popup, const ATorvelValueTypeUnique& value) {
    if (HasItem(popup, value)) popup.EnableItemByKey(value.GetCodeString());
}

void SelectValueItem(APopupButtonControl& popup, const ATorvelValueTypeUnique& value) {
    if (HasItem(popup, value)) popup.SetValueByKey(value.GetCodeString());
}
