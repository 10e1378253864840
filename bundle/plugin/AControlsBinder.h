// Carries the bind modes of a pane's controls from its controller to their wrappers, by control ID.
#pragma once

#include <map>

#include "toolbox/Controls.h"

// The edges of its container that a control follows. One that follows two opposite edges is stretched.
using BindMode = UInt32;
inline constexpr BindMode kBindNone = 0;
inline constexpr BindMode kBindLeft = 1;
inline constexpr BindMode kBindRight = 2;
inline constexpr BindMode kBindTop = 4;
inline constexpr BindMode kBindBottom = 8;
inline constexpr BindMode kBindAll = kBindLeft | kBindRight | kBindTop | kBindBottom;

class AControlsBinder {
public:
    void SetBinding(const ControlID& id, BindMode mode) { fBindings[id] = mode; }

    BindMode GetBinding(const ControlID& id) const {
        const auto entry = fBindings.find(id);
        return entry == fBindings.end() ? kBindNone : entry->second;
    }

private:
    // The signature takes no part: IDs with the same number share one mode.
    struct ControlIDLess {
        bool operator()(const ControlID& a, const ControlID& b) const { return a.id < b.id; }
    };

    std::map<ControlID, BindMode, ControlIDLess> fBindings;
};
