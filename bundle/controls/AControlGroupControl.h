// A container whose children are alternative panes: a hit shows the one that its value selects. A subclass supplies the
// items through which the user picks a pane.
#pragma once

#include "controls/AContainerControl.h"

class AControlGroupControl : public AContainerControl {
public:
    static constexpr SInt32 kNoSelection = -1;

    // The value is the index of a pane, from 0. Setting it does not switch the panes.
    SInt32 GetValue() const override;
    void SetValue(SInt32 index) override;

    // Gives a pane that is a child already its item, named by the pane's title or by `name`. The first is selected.
    virtual void InsertControl(IControl* pane);
    virtual void InsertControl(IControl* pane, const AQVString& name);

    // Shows that pane and hides the one before it. It does not change the value.
    virtual void SelectPane(UInt32 index);
    SInt32 GetSelection() const { return fSelection; }

    virtual void AddItem(const AQVString& /*name*/) {}
    virtual void SetItemText(SInt32 /*index*/, const AQVString& /*name*/) {}
    virtual AQVString GetItemText(SInt32 /*index*/) const { return {}; }

protected:
    void Setup() override;
    OSStatus HandleEvent(EventHandlerCallRef call, EventRef event, void* userData) override;

private:
    SInt32 fSelection = kNoSelection;
    EventRegistration fHitHandler;
};
