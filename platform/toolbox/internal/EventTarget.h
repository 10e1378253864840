// The common base of windows, controls and menus: their handlers, and the record of which of them still exist.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "toolbox/Events.h"

struct EventObject {
    struct Parameter {
        EventParamType type;
        std::vector<std::byte> bytes;
    };

    EventObject(OSType eventClass, UInt32 kind) : fType{eventClass, kind} {}

    bool Is(OSType eventClass, UInt32 kind) const { return fType == EventTypeSpec{eventClass, kind}; }

    EventTypeSpec fType;
    std::map<EventParamName, Parameter> fParameters;
};

struct EventHandler {
    EventHandlerRef token;
    EventTargetObject* target;  // Null once the handler is removed.
    EventHandlerUPP function;
    void* userData;
    std::vector<EventTypeSpec> types;

    bool Wants(EventTypeSpec type) const;
};

// Shared ownership lets a dispatch keep the memory of a target that one of its handlers disposes of.
struct EventTargetObject : std::enable_shared_from_this<EventTargetObject> {
public:
    enum class Category { kWindow, kControl, kMenu };

    EventTargetObject(const EventTargetObject&) = delete;
    EventTargetObject& operator=(const EventTargetObject&) = delete;
    virtual ~EventTargetObject();

    // Takes any address. Empty unless a target lives there.
    static std::optional<Category> CategoryAt(const EventTargetObject* address);
    static bool IsDispatching();
    bool IsLive() const { return fLive; }

    EventHandlerRef AddHandler(EventHandlerUPP function, void* userData, std::vector<EventTypeSpec> types);
    static EventHandler* FindHandler(EventHandlerRef token);
    void RemoveHandler(EventHandler& handler);
    bool HasHandlerFor(EventTypeSpec type) const;

    OSStatus Send(EventObject& event);

protected:
    explicit EventTargetObject(Category category);

    // From here on the target's handle is refused, and it has no handlers.
    void Retire();

    // Calls foreign code that is no handler, but may do all that a handler may.
    static OSStatus CallAsDispatch(const std::function<OSStatus()>& call);

    // The target's own behaviour, which comes after its handlers.
    virtual OSStatus HandleEvent(EventObject&) { return eventNotHandledErr; }
    virtual EventTargetObject* NextTarget() const { return nullptr; }

private:
    friend EventHandlerCall;

    bool fLive = true;
    std::vector<std::shared_ptr<EventHandler>> fHandlers;
};

template <class Target>
bool IsValid(const Target* handle) {
    return EventTargetObject::CategoryAt(handle) == Target::kCategory;
}

template <class Target>
std::shared_ptr<Target> Share(Target* target) {
    return std::static_pointer_cast<Target>(target->shared_from_this());
}

// Calls foreign code from where no exception may pass, which is anywhere below Qt's event loop.
OSStatus CallGuarded(auto&& call) noexcept {
    try {
        return call();
    } catch (...) {
        return paramErr;
    }
}
