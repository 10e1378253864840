// An icon of the bundle, which a click anywhere inside its bounds hits.
#pragma once

#include "controls/AControl.h"

class AIconControl : public AControl {
public:
    // `name` is a resource's file name. An icon that cannot be read changes nothing.
    void SetIcon(const AQVString& name);

protected:
    void Setup() override;
    OSStatus HandleEvent(EventHandlerCallRef call, EventRef event, void* userData) override;

private:
    EventRegistration fEventHandler;
};
