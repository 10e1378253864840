// AControl: the way from the toolbox's events, actions and drawing to the wrapper.
#include "controls/AControl.h"
#include "plugin/EventBoundary.h"
#include "support/ScopeGuards.h"

// EventRegistration runs this when it lets go of its handler. The operator is noexcept, so an
// exception from UnregisterEvent has to end here.
void AControl::EventUnregisterer::operator()(EventHandlerRef handler) const noexcept {
    // It fails when the handler has gone with the control.
    DiscardingAll([&] { control->UnregisterEvent(handler); });
}

AControl::EventRegistration AControl::RegisterEvents(EventTypes types, EventHandlerUPP handler, void* userData) {
    if (!handler) {
        // Without a handler the events go to HandleEvent. The caller's user data is then replaced,
        // because ControlEventHandler casts it back to an AControl.
        handler = NewEventHandlerUPP(ControlEventHandler);
        userData = this;
    }
    EventHandlerRef installed = nullptr;
    ThrowIfError(InstallEventHandler(GetControlEventTarget(GetControlRef()), handler, static_cast<UInt32>(types.size()),
                                     types.begin(), userData, &installed),
                 "Failed to register the events!");
    return EventRegistration(installed, {this});
}

AControl::EventRegistration AControl::RegisterEvents(EventTypes types, EventHandlerUPP handler, EventRecord& record) {
    if (!handler) {
        // The toolbox keeps only the record's address, so the record must outlive the
        // registration. HandleEvent gets that address as its user data, which lets a subclass tell
        // one registration from another.
        handler = NewEventHandlerUPP(RecordEventHandler);
        record.control = this;
    }
    return RegisterEvents(types, handler, &record);
}

AControl::EventRegistration AControl::RegisterMember(EventTypes types, MemberHandlerRecord member) {
    // On the heap the record keeps its address when its owner moves into the map below; the
    // toolbox already holds that address by then.
    auto record = std::make_unique<MemberHandlerRecord>(std::move(member));
    EventRegistration registration = RegisterEvents(types, NewEventHandlerUPP(MemberEventHandler), record.get());
    fEventHandlers[registration.get()] = std::move(record);
    return registration;
}

void AControl::UnregisterEvent(EventHandlerRef handler) {
    if (!handler) throw AQVBadParameterException("Invalid event handler specified!");
    // Frees the record of a handler that came from RegisterMember. For other handlers the map has
    // no entry, and this does nothing.
    fEventHandlers.erase(handler);
    ThrowIfError(RemoveEventHandler(handler), "Failed to unregister the specified event!");
}

OSStatus AControl::ControlEventHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept {
    auto* control = static_cast<AControl*>(userData);
    if (!control) return paramErr;
    return AtEventBoundary([&] { return control->HandleEvent(call, event, userData); });
}

OSStatus AControl::RecordEventHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept {
    const auto* record = static_cast<EventRecord*>(userData);
    if (!record || !record->control) return paramErr;
    return AtEventBoundary([&] { return record->control->HandleEvent(call, event, userData); });
}

OSStatus AControl::MemberEventHandler(EventHandlerCallRef call, EventRef event, void* userData) noexcept {
    const auto* member = static_cast<MemberHandlerRecord*>(userData);
    if (!member || !*member) return paramErr;
    return ValueOrOnAnyError<OSStatus>(paramErr, [&] { return (*member)(call, event); });
}

void AControl::SetAction(ControlActionUPP action) {
    SetControlAction(GetControlRef(), action ? action : NewControlActionUPP(ControlActionCallback));
}

void AControl::ControlActionCallback(ControlRef control, ControlPartCode part) noexcept {
    // An action callback gets no user data, so the wrapper is looked up from the control. A
    // control without one is ignored.
    if (AControl* wrapper = FromControlRef(control)) DiscardingAll([&] { wrapper->OnAction(part); });
}

void AControl::InstallDrawHandler() {
    constexpr EventTypeSpec kDrawEvent{kEventClassControl, kEventControlDraw};
    EventHandlerRef installed = nullptr;
    InstallEventHandler(GetControlEventTarget(GetControlRef()), NewEventHandlerUPP(DrawEventHandler), 1, &kDrawEvent,
                        nullptr, &installed);
    fDrawHandler.reset(installed);
}

OSStatus AControl::DrawEventHandler(EventHandlerCallRef call, EventRef event, void*) noexcept {
    ControlRef control = nullptr;
    GetEventParameter(event, kEventParamDirectObject, typeControlRef, control);
    AControl* wrapper = FromControlRef(control);

    // This stands when there is no wrapper, when it cannot draw or when PreDraw throws, and lets
    // the toolbox try other handlers. If DrawFlipped throws, PreDraw's status stands.
    OSStatus status = eventNotHandledErr;
    DiscardingAll([&] {
        if (!wrapper || !wrapper->CanDraw()) return;
        const bool compositing = wrapper->IsCompositing();
        status = wrapper->PreDraw(call, event, compositing);
        status = wrapper->DrawFlipped(event, compositing);
    });
    return status;
}

OSStatus AControl::DrawFlipped(EventRef event, bool compositing) {
    // Turns the y axis over, so that y becomes height - y: in a height of 100, 10 lands at 90. The
    // saver undoes this when the lambda returns, before a QuickDraw port's context is ended below.
    const auto drawIn = [&](CGContextRef context, int height) {
        const CGStateSaver savedState(context);
        CGContextTranslateCTM(context, 0, static_cast<float>(height));
        CGContextScaleCTM(context, 1, -1);
        return Draw(context, compositing);
    };

    CGContextRef context = nullptr;
    if (compositing) {
        GetEventParameter(event, kEventParamCGContextRef, typeCGContextRef, context);
        // The view's context starts at the view's own corner, so only the height counts: bounds
        // from 40 to 65 give 25.
        const Rect bounds = GetBounds();
        return drawIn(context, bounds.bottom - bounds.top);
    }

    GrafPtr port = nullptr;
    GetEventParameter(event, kEventParamGrafPort, typeGrafPtr, port);
    Rect portBounds{};
    GetPortBounds(port, &portBounds);
    QDBeginCGContext(port, &context);
    // Pairs with QDBeginCGContext even when Draw throws. A null context means that none was begun.
    const ScopeExit endContext([&] {
        if (context) QDEndCGContext(port, &context);
    });
    return drawIn(context, portBounds.top + portBounds.bottom);
}
