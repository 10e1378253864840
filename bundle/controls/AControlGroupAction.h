// A master control and its members, such as a popup and its labels, that are shown, enabled and moved as one.
// It holds no references, so it must not outlive the pane.
#pragma once

#include <vector>

#include "controls/IControl.h"

class AControlGroupAction {
public:
    AControlGroupAction() = default;
    // The members are copied only from a group that has a master.
    AControlGroupAction(const AControlGroupAction& other) { *this = other; }
    AControlGroupAction& operator=(const AControlGroupAction& other);

    void SetMaster(IControl* master) { fMaster = master; }
    IControl* GetMaster() const { return fMaster; }
    bool HasMaster() const { return fMaster != nullptr; }

    // Ignores null.
    void Add(IControl* member);
    // The master and the members; 0 without a master.
    UInt32 Count() const;

    // The master first, then the members in the order in which they were added.
    void SetVisible(bool visible, bool redraw);
    void SetEnabled(bool enabled);
    void MoveBy(SInt16 dh, SInt16 dv);

private:
    template <class Change>
    void ForEach(Change change);

    IControl* fMaster = nullptr;
    std::vector<IControl*> fMembers;
};
