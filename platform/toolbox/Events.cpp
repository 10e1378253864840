/*
 * Gives events and handler registration a C-style interface that answers unusable arguments with
 * status codes. An event holds its class, its kind and parameters stored by name, each as a type
 * code with its own copy of the caller's bytes. Changes to an installed handler start with
 * EventTargetObject::FindHandler, so a reference that it does not find gets paramErr instead of
 * being followed. Sending checks the event and the target here and leaves the dispatch to the
 * target's Send.
 */
#include "toolbox/Events.h"

#include <algorithm>
#include <chrono>
#include <span>

#include "toolbox/internal/EventTarget.h"

EventTime GetCurrentEventTime() {
    return std::chrono::duration<EventTime>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The allocator, time and attributes are ignored. The caller owns the new event and must pass it
// to ReleaseEvent.
OSStatus CreateEvent(CFAllocatorRef, OSType eventClass, UInt32 kind, EventTime, EventAttributes, EventRef* outEvent) {
    if (!outEvent) return paramErr;
    *outEvent = new EventObject(eventClass, kind);
    return noErr;
}

void ReleaseEvent(EventRef event) { delete event; }

OSType GetEventClass(EventRef event) { return event ? event->fType.eventClass : 0; }

UInt32 GetEventKind(EventRef event) { return event ? event->fType.eventKind : 0; }

OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, Size size, const void* data) {
    if (!event || size < 0 || (size > 0 && !data)) return paramErr;
    const auto* bytes = static_cast<const std::byte*>(data);
    // Setting a name again replaces its type as well as its bytes. A size of 0 with null data
    // stores an empty value.
    event->fParameters[name] = {type, {bytes, bytes + size}};
    return noErr;
}

OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType type, EventParamType* outActualType,
                           Size bufferSize, Size* outActualSize, void* outData) {
    if (!event || bufferSize < 0 || (bufferSize > 0 && !outData)) return paramErr;
    const auto found = event->fParameters.find(name);
    // The type must match exactly, as nothing is converted.
    if (found == event->fParameters.end() || found->second.type != type) return eventParameterNotFoundErr;

    const auto& bytes = found->second.bytes;
    // The full size is reported even when the copy is cut short: of 4 stored bytes, a 2-byte
    // buffer gets 2 and outActualSize says 4. An 8-byte buffer gets 4 and keeps its last 4 as they
    // were. A null buffer of size 0 therefore asks for the size alone.
    std::copy_n(bytes.begin(), std::min(bufferSize, std::ssize(bytes)), static_cast<std::byte*>(outData));
    if (outActualType) *outActualType = type;
    if (outActualSize) *outActualSize = std::ssize(bytes);
    return noErr;
}

OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, UInt32 count, const EventTypeSpec* types,
                             void* userData, EventHandlerRef* outHandler) {
    if (!EventTargetObject::CategoryAt(target) || !handler || (count > 0 && !types)) return paramErr;
    const EventHandlerRef token = target->AddHandler(handler, userData, {types, types + count});
    if (outHandler) *outHandler = token;
    return noErr;
}

OSStatus RemoveEventHandler(EventHandlerRef handler) {
    EventHandler* installed = EventTargetObject::FindHandler(handler);
    if (!installed) return paramErr;
    installed->target->RemoveHandler(*installed);
    return noErr;
}

OSStatus AddEventTypesToHandler(EventHandlerRef handler, UInt32 count, const EventTypeSpec* types) {
    EventHandler* installed = EventTargetObject::FindHandler(handler);
    if (!installed || !types) return paramErr;
    // Types already in the list are added again; removal erases every equal entry, so one removal
    // undoes repeated additions.
    installed->types.insert(installed->types.end(), types, types + count);
    return noErr;
}

OSStatus RemoveEventTypesFromHandler(EventHandlerRef handler, UInt32 count, const EventTypeSpec* types) {
    EventHandler* installed = EventTargetObject::FindHandler(handler);
    if (!installed || !types) return paramErr;
    for (const EventTypeSpec& type : std::span(types, count)) std::erase(installed->types, type);
    return noErr;
}

OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target) {
    return event && EventTargetObject::CategoryAt(target) ? target->Send(*event) : paramErr;
}
