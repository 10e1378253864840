/*
 * Shows an icon and answers hit tests itself, reporting the icon part for a point inside the
 * bounds.
 */
#include "controls/AIconControl.h"

#include "controls/AIconCache.h"

namespace {

ACRControl::AClassFactory<AIconControl> gFactory("icns");

constexpr EventTypeSpec kHitTestEvent{kEventClassControl, kEventControlHitTest};

bool IsStrictlyInside(Point point, const Rect& rect) {
    // Points on an edge do not count: from 0 to 32, 1 and 31 are inside, 0 and 32 are not.
    return rect.left < point.h && point.h < rect.right && rect.top < point.v && point.v < rect.bottom;
}

}  // namespace

void AIconControl::SetIcon(const AQVString& name) {
    // One cache serves all controls of this class, so they share a suite once it is read.
    static AIconCache icons;
    icons.ShowIcon(*this, name, kControlIconPart);
}

void AIconControl::Setup() {
    AControl::Setup();
    fEventHandler = RegisterEvents({kHitTestEvent});
}

OSStatus AIconControl::HandleEvent(EventHandlerCallRef, EventRef event, void*) {
    if (EventTypeSpec{GetEventClass(event), GetEventKind(event)} != kHitTestEvent) return eventNotHandledErr;

    Point mouse{};
    const OSStatus status = GetEventParameter(event, kEventParamMouseLocation, typeQDPoint, mouse);
    if (!IsStrictlyInside(mouse, GetBounds())) return status;
    return SetEventParameter(event, kEventParamControlPart, typeControlPartCode, kControlIconPart);
}
