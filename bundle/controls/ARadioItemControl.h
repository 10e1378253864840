// The items of a radio group: a radio button, or a bevel button with an icon. Within its group an item is known by an
// ID and a title that have nothing to do with those of its control.
#pragma once

#include "controls/AControl.h"

class ARadioItemControl : public AControl {
public:
    void SetEnabled(bool enabled) override;

    UInt32 GetItemID() const { return fItemID; }
    void SetItemID(UInt32 id) { fItemID = id; }
    const AQVString& GetItemTitle() const { return fItemTitle; }
    void SetItemTitle(const AQVString& title) { fItemTitle = title; }

protected:
    void Setup() override;

private:
    UInt32 fItemID = 0;
    AQVString fItemTitle;
    EventRegistration fEventHandler;
};

class ABevelRadioItemControl : public ARadioItemControl {
public:
    // `name` is a resource's file name. An icon that cannot be read changes nothing.
    void SetIcon(const AQVString& name);
};
