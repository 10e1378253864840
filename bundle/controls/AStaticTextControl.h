// A label. Its title is the text that it shows.
#pragma once

#include "controls/AControl.h"

class AStaticTextControl : public AControl {
public:
    void SetEnabled(bool enabled) override;
    AQVString GetTitle() const override;
    void SetTitle(const AQVString& title) override { SetText(title); }
    void SetText(const AQVString& text) override;

protected:
    void Setup() override;
    virtual OSStatus HandleActivateEvent(EventHandlerCallRef call, EventRef event);

private:
    EventRegistration fEventHandler;
};
