/*
 * Passes each change to the master and then to the members through ForEach, so the three public
 * operations differ only in the call they make.
 */
#include "controls/AControlGroupAction.h"

AControlGroupAction& AControlGroupAction::operator=(const AControlGroupAction& other) {
    fMaster = other.fMaster;
    if (fMaster) fMembers = other.fMembers;
    return *this;
}

void AControlGroupAction::Add(IControl* member) {
    // Duplicates are kept: a member added twice is also moved twice, so MoveBy(5, 0) shifts it by
    // 10.
    if (member) fMembers.push_back(member);
}

UInt32 AControlGroupAction::Count() const { return fMaster ? 1 + static_cast<UInt32>(fMembers.size()) : 0; }

template <class Change>
void AControlGroupAction::ForEach(Change change) {
    if (fMaster) change(*fMaster);
    for (IControl* member : fMembers) change(*member);
}

void AControlGroupAction::SetVisible(bool visible, bool redraw) {
    ForEach([=](IControl& control) { control.SetVisible(visible, redraw); });
}

void AControlGroupAction::SetEnabled(bool enabled) {
    ForEach([=](IControl& control) { control.SetEnabled(enabled); });
}

void AControlGroupAction::MoveBy(SInt16 dh, SInt16 dv) {
    ForEach([=](IControl& control) { control.MoveBy(dh, dv); });
}
