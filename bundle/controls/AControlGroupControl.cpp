#include "controls/AControlGroupControl.h"

SInt32 AControlGroupControl::GetValue() const { return AControl::GetValue() - 1; }

void AControlGroupControl::SetValue(SInt32 index) { AControl::SetValue(index + 1); }

void AControlGroupControl::InsertControl(IControl* pane) {
    // Not a virtual call: a subclass's named form may come back here.
    AControlGroupControl::InsertControl(pane, pane ? pane->GetTitle() : AQVString());
}

void AControlGroupControl::InsertControl(IControl* pane, const AQVString& name) {
    if (!pane) throw AQVBadParameterException("Invalid pane passed to AControlGroupControl::InsertControl");
    AddItem(name);
    pane->SetVisible(false, false);
    if (fSelection == kNoSelection) SelectPane(0);
}

void AControlGroupControl::SelectPane(UInt32 index) {
    if (index >= CountChildren()) throw AQVBadParameterException("Invalid index specified, out of bounds!");
    if (fSelection != kNoSelection) {
        const auto previous = static_cast<UInt32>(fSelection);
        if (previous >= CountChildren()) throw AQVInternalException("The current selection is invalid!");
        // Every hit inside the pane comes here, and hiding it would take the focus from a field that is being typed in.
        if (previous != index) GetChild(previous)->SetVisible(false, true);
    }
    GetChild(index)->SetVisible(true, true);
    fSelection = static_cast<SInt32>(index);
}

void AControlGroupControl::Setup() {
    AContainerControl::Setup();
    fHitHandler = RegisterEvents({{kEventClassControl, kEventControlHit}});
}

OSStatus AControlGroupControl::HandleEvent(EventHandlerCallRef, EventRef, void*) {
    DiscardingAll([this] { SelectPane(static_cast<UInt32>(GetValue())); });
    return eventNotHandledErr;
}
