/*
 * Delivers an event to a target's handlers, then to the target's own behaviour, then to the next
 * target, until something answers other than eventNotHandledErr. Send opens a dispatch and makes
 * an EventHandlerCall, which holds the position along that path; a handler that calls
 * CallNextEventHandler moves the same position on. A process-wide registry records which targets
 * and handlers exist, so a handle or token can be checked without being dereferenced. Targets
 * enter it on construction and leave it in Retire.
 */
#include "toolbox/internal/EventTarget.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <unordered_map>

#include "foundation/Immortal.h"

namespace {

struct Registry {
    std::unordered_map<std::uintptr_t, EventTargetObject::Category> targets;
    // The target last found, since a refresh checks one menu's handle for each of its thousands of items. Cleared
    // whenever a target comes or goes.
    std::uintptr_t lastKey = 0;
    // Means something only while lastKey is not 0.
    EventTargetObject::Category lastCategory{};
    // Does not own: the target's fHandlers does, so an entry must go before its handler is freed.
    std::unordered_map<EventHandlerRef, EventHandler*> handlers;
    // Tokens are counted, not addresses, so that a stale one never names a newer handler.
    std::uintptr_t lastToken = 0;
    int dispatchDepth = 0;
};

// Never destroyed, since handles are still checked while other modules unload.
Registry& TheRegistry() {
    static const Immortal<Registry> registry;
    return *registry;
}

// Inverted, so that a leak checker does not take the registry for an owner.
std::uintptr_t KeyOf(const EventTargetObject* target) { return ~reinterpret_cast<std::uintptr_t>(target); }

}  // namespace

// How far one event has come on its way through the handlers and targets.
struct EventHandlerCall {
public:
    explicit EventHandlerCall(EventTargetObject& target) { Enter(&target); }

    OSStatus Continue(EventObject& event) {
        OSStatus status = eventNotHandledErr;
        while (fTarget && status == eventNotHandledErr) status = CallGuarded([&] { return Step(event); });
        // Ends the event for outer calls too. If a handler continues the call and then returns
        // eventNotHandledErr itself, the loop that called it finds no target and stops instead of
        // running anything twice.
        fTarget.reset();
        return status;
    }

private:
    void Enter(EventTargetObject* target) {
        fTarget = target ? target->shared_from_this() : nullptr;
        // A copy, so handlers may be added or removed during the dispatch; one added now misses
        // this event at this target.
        if (target) fWaiting = target->fHandlers;
        fOwnBehaviourWaits = true;
    }

    // Takes one step. With handlers A and B added in that order, successive steps try B, A, the
    // target's own behaviour, then move to NextTarget.
    OSStatus Step(EventObject& event) {
        // Keeps the target alive through the step, since a nested Continue resets fTarget.
        const auto target = fTarget;
        if (!fWaiting.empty()) {
            // Taken off the list before it runs, so a nested Continue starts at the one after it,
            // and held here in case it removes itself.
            const auto handler = std::move(fWaiting.back());
            fWaiting.pop_back();
            if (handler->Wants(event.fType)) return handler->function(this, &event, handler->userData);
        } else if (!target->IsLive()) {
            // A target retired by a handler ends the whole path: neither its behaviour nor its
            // next target is asked.
            Enter(nullptr);
        } else if (std::exchange(fOwnBehaviourWaits, false)) {
            return target->HandleEvent(event);
        } else {
            Enter(target->NextTarget());
        }
        return eventNotHandledErr;
    }

    std::shared_ptr<EventTargetObject> fTarget;
    std::vector<std::shared_ptr<EventHandler>> fWaiting;
    bool fOwnBehaviourWaits = true;
};

OSStatus CallNextEventHandler(EventHandlerCallRef call, EventRef event) {
    return call && event ? call->Continue(*event) : eventNotHandledErr;
}

// A removed handler wants nothing, which is how a dispatch skips one still in its copied list.
bool EventHandler::Wants(EventTypeSpec type) const { return target && std::ranges::find(types, type) != types.end(); }

EventTargetObject::EventTargetObject(Category category) {
    Registry& registry = TheRegistry();
    registry.targets[KeyOf(this)] = category;
    registry.lastKey = 0;
}

EventTargetObject::~EventTargetObject() { Retire(); }

void EventTargetObject::Retire() {
    fLive = false;
    Registry& registry = TheRegistry();
    registry.targets.erase(KeyOf(this));
    registry.lastKey = 0;
    while (!fHandlers.empty()) RemoveHandler(*fHandlers.back());
}

std::optional<EventTargetObject::Category> EventTargetObject::CategoryAt(const EventTargetObject* address) {
    Registry& registry = TheRegistry();
    const std::uintptr_t key = KeyOf(address);
    // Only hits are remembered, so an unknown address is looked up each time.
    if (key == registry.lastKey) return registry.lastCategory;
    const auto found = registry.targets.find(key);
    if (found == registry.targets.end()) return std::nullopt;
    registry.lastKey = key;
    registry.lastCategory = found->second;
    return found->second;
}

bool EventTargetObject::IsDispatching() { return TheRegistry().dispatchDepth > 0; }

EventHandlerRef EventTargetObject::AddHandler(EventHandlerUPP function, void* userData,
                                              std::vector<EventTypeSpec> types) {
    // Counting starts at 1, so a null token finds no handler.
    const auto token = reinterpret_cast<EventHandlerRef>(++TheRegistry().lastToken);
    fHandlers.push_back(
        std::make_shared<EventHandler>(EventHandler{token, this, function, userData, std::move(types)}));
    TheRegistry().handlers[token] = fHandlers.back().get();
    return token;
}

EventHandler* EventTargetObject::FindHandler(EventHandlerRef token) {
    const auto& handlers = TheRegistry().handlers;
    const auto found = handlers.find(token);
    return found == handlers.end() ? nullptr : found->second;
}

void EventTargetObject::RemoveHandler(EventHandler& handler) {
    // Marks the handler for the erase_if below, which may free it; its token must therefore be
    // read first, and `handler` not used afterwards.
    handler.target = nullptr;
    TheRegistry().handlers.erase(handler.token);
    std::erase_if(fHandlers, [](const auto& each) { return !each->target; });
}

bool EventTargetObject::HasHandlerFor(EventTypeSpec type) const {
    return std::ranges::any_of(fHandlers, [&](const auto& handler) { return handler->Wants(type); });
}

OSStatus EventTargetObject::CallAsDispatch(const std::function<OSStatus()>& call) {
    int& depth = TheRegistry().dispatchDepth;
    // Restores the former depth, so nested dispatches count 0, 1, 2, 1, 0.
    const QScopedValueRollback dispatching(depth, depth + 1);
    return CallGuarded(call);
}

OSStatus EventTargetObject::Send(EventObject& event) {
    // The call is made inside the guard, so an exception from shared_from_this also becomes
    // paramErr.
    return CallAsDispatch([&] { return EventHandlerCall(*this).Continue(event); });
}
