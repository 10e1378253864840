#include "controls/AContainerControl.h"

#include <algorithm>

#include "support/ScopeGuards.h"

namespace {

// A pair of opposite edges moves with the container's edge that it follows, and is stretched when it follows both.
void FollowEdges(SInt16& near, SInt16& far, bool followsNear, SInt32 nearMove, bool followsFar, SInt32 farMove) {
    if (!followsNear && !followsFar) return;
    near = ToCoordinate(static_cast<double>(near) + (followsNear ? nearMove : farMove));
    far = ToCoordinate(static_cast<double>(far) + (followsFar ? farMove : nearMove));
}

void FollowOffset(IControl& child, const ABoundsOffset& offset) {
    const BindMode mode = child.GetBinding();
    if (mode == kBindNone) return;

    Rect moved{};
    GetControlBounds(child.GetControlRef(), &moved);
    FollowEdges(moved.left, moved.right, mode & kBindLeft, offset.fLeft, mode & kBindRight, offset.fRight);
    FollowEdges(moved.top, moved.bottom, mode & kBindTop, offset.fTop, mode & kBindBottom, offset.fBottom);
    if (moved == child.GetBounds()) return;

    const bool wasVisible = child.IsVisible();
    if (wasVisible) child.SetVisible(false, true);
    child.SetBounds(moved);
    if (wasVisible) child.SetVisible(true, true);
}

std::vector<ControlRef> ListSubControls(ControlRef control) {
    UInt16 count = 0;
    CountSubControls(control, &count);
    std::vector<ControlRef> subControls(count);
    for (UInt16 i = 0; i < count; ++i) GetIndexedSubControl(control, i + 1, &subControls[i]);
    return subControls;
}

}  // namespace

AContainerControl::~AContainerControl() {
    // First to last, and out of the list, where a handler that a disposal wakes cannot meet them.
    for (auto& child : std::exchange(fControls, {})) child = {};
}

void AContainerControl::Init(AConstructParam* param) {
    if (!param) return;
    AContainerControl* owner = param->owner;
    ScopeExit undo([&] {
        if (owner) {
            owner->RemoveChild(this);
        } else {
            DetachTree();
        }
    });
    WithPlainExceptions([&] {
        AttachAndBind(*param);
        if (owner) owner->Embed(ACreatableRef<IControl>::Retain(this), false);
        WrapSubControls(param->binder);
        if (owner) owner->PlaceChild(this);
        Setup();
    });
    undo.Dismiss();
}

void AContainerControl::WrapSubControls(const AControlsBinder* binder) {
    for (ControlRef subControl : ListSubControls(GetControlRef())) {
        DiscardingAll([&] { AddChild(ACRControl::Create(subControl, nullptr, binder)); });
    }
}

void AContainerControl::DetachTree() noexcept {
    for (const auto& child : fControls) {
        if (auto* container = dynamic_cast<AContainerControl*>(child.Get())) {
            container->DetachTree();
        } else if (auto* control = dynamic_cast<AControl*>(child.Get())) {
            control->Detach();
        }
    }
    Detach();
}

void AContainerControl::DisposeFirstSubControl(ControlRef control) {
    ControlRef first = nullptr;
    if (GetIndexedSubControl(control, 1, &first) == noErr) DisposeControl(first);
}

void AContainerControl::SetEnabled(bool enabled) {
    AControl::SetEnabled(enabled);
    for (UInt32 i = 0; i < CountChildren(); ++i) GetChild(i)->SetEnabled(enabled);
}

void AContainerControl::SetBounds(const Rect& bounds) {
    // The first change only places the container, so the children see its change of size alone.
    const bool isFirstChange = fLastBounds == Rect{};
    fLastBounds = GetBounds();
    if (isFirstChange) {
        OffsetRect(&fLastBounds, ToCoordinate(bounds.left - fLastBounds.left),
                   ToCoordinate(bounds.top - fLastBounds.top));
    }

    ApplyBoundsOffset({.fLeft = 0,
                       .fTop = bounds.top - fLastBounds.top,
                       .fRight = (bounds.right - fLastBounds.right) - (bounds.left - fLastBounds.left),
                       .fBottom = bounds.bottom - fLastBounds.bottom});
    AControl::SetBounds(bounds);
    if (IsSystem10_2()) Redraw();
}

void AContainerControl::ApplyBoundsOffset(const ABoundsOffset& offset) {
    if (offset == kNoOffset) return;
    for (UInt32 i = 0; i < CountChildren(); ++i) FollowOffset(*GetChild(i), offset);
}

void AContainerControl::Embed(ACreatableRef<IControl> child, bool place) {
    if (place) PlaceChild(child.Get());
    ThrowIfError(EmbedControl(child ? child->GetControlRef() : nullptr, GetControlRef()),
                 "Can't embed control in AContainerControl::Embed!");
    AddChild(std::move(child));
}

void AContainerControl::PlaceChild(IControl* child) {
    if (child) child->SetBounds(GetContentRect());
}

void AContainerControl::AddChild(ACreatableRef<IControl> child) { fControls.push_back(std::move(child)); }

IControl* AContainerControl::GetChild(UInt32 index) const {
    if (index >= CountChildren()) throw AQVBadParameterException("The index is out of bound!");
    if (!fControls[index]) throw AQVInternalException("NULL value stored in fControls!");
    return fControls[index].Get();
}

ACreatableRef<IControl> AContainerControl::RemoveChild(IControl* child) {
    const auto entry = std::ranges::find(fControls, child, &ACreatableRef<IControl>::Get);
    if (entry == fControls.end()) return {};
    ACreatableRef<IControl> removed = std::move(*entry);
    fControls.erase(entry);
    return removed;
}
