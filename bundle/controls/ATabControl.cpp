/*
 * Manages tabs and the panes that belong to them, with indexes that count from 0. Init empties the
 * control, and AddTab then appends one tab at a time. SelectPane tells the container of the hit,
 * lets the base class switch panes, and drops the keyboard focus if it was inside the pane that
 * was left.
 */
#include "controls/ATabControl.h"

#include "toolbox/Windows.h"

namespace {

ACRControl::AClassFactory<ATabControl> gFactory("tabc");

constexpr SInt16 kGapBelowTabs = 5;

// Tab parts count from 1, so the tab at index 0 is part 1.
ControlPartCode PartOfTab(SInt32 index) { return static_cast<ControlPartCode>(SInt64{index} + 1); }

ControlTabInfoRecV1 TabInfo(CFStringRef name) {
    return {.version = kControlTabInfoVersionOne, .iconSuiteID = 0, .name = name};
}

}  // namespace

void ATabControl::Init(AConstructParam* param) {
    if (!param) return;
    DisposeFirstSubControl(param->control);
    AContainerControl::Init(param);
    // A tab control's maximum is its number of tabs, so AddTab starts at index 0.
    SetMaximum(0);
}

Rect ATabControl::GetContentRect() const {
    Rect content{};
    GetTabContentRect(GetControlRef(), &content);
    content.top += kGapBelowTabs;
    return content;
}

void ATabControl::SelectPane(UInt32 index) {
    const SInt32 previous = GetSelection();
    ControlCast<AContainerControl>(GetControlContainer()).SendHit(this);

    // Asked first, as hiding the pane may move the focus on to some other control.
    const bool hadFocus = previous != kNoSelection && static_cast<UInt32>(previous) < CountChildren() &&
                          IsFocusInside(*GetChild(static_cast<UInt32>(previous)));
    AControlGroupControl::SelectPane(index);
    // Selecting the same pane again leaves the focus where it is.
    if (hadFocus && GetSelection() != previous) ClearKeyboardFocus(GetWindow());
}

bool ATabControl::IsFocusInside(const IControl& pane) const {
    ControlRef control = nullptr;
    if (GetKeyboardFocus(GetWindow(), &control) != noErr) return false;
    // Climbs from the focused control through its parents until it meets the pane or runs out of
    // them.
    while (control && GetSuperControl(control, &control) == noErr) {
        if (control == pane.GetControlRef()) return true;
    }
    return false;
}

void ATabControl::AddTab(const AQVString& name) {
    const SInt32 index = GetMaximum();
    // The tab must exist before it can be named, so the maximum grows first.
    SetMaximum(index + 1);
    SetTabName(index, name);
}

void ATabControl::SetTabName(SInt32 index, const AQVString& name) {
    SetData(PartOfTab(index), kControlTabInfoTag, TabInfo(name.GetCFString()));
}

AQVString ATabControl::GetTabName(SInt32 index) const {
    return {GetData(PartOfTab(index), kControlTabInfoTag, TabInfo(nullptr)).name, kQVStringCategoryImmutable};
}
