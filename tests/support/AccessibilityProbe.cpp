/*
 * Records the accessibility updates that Qt sends while a probe exists, as structured events and
 * as lines of text. The constructor installs Record as Qt's update handler and switches
 * accessibility on; Record then adds one entry to each list per event, so the two stay in step.
 * Take and TakeHeard both empty the two lists, so an event read in one form is gone in the other.
 * The probes share these lists, so a second probe clears what the first has gathered.
 */
#include "support/AccessibilityProbe.h"

#include <algorithm>
#include <utility>

// Qt's own tests switch accessibility on through the platform integration, which has no public header. These are
// the two members that they call, declared as exported by QtGui; the offscreen platform keeps the default
// integration's accessibility.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
// Used only through a pointer that Qt supplies: its size and layout here are not Qt's, so it must
// not be created, copied or deleted.
class QPlatformIntegration {
public:
    // Not declared virtual, so that the call links by name to QtGui's function; a virtual call
    // would need a vtable slot that this short declaration cannot place.
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

namespace {

// At file level because Qt takes a plain function pointer as its handler, which leaves Record no
// probe to write to.
std::vector<AccessibilityProbe::Event> gEvents;
// The same events, as TakeHeard tells them.
std::vector<std::string> gHeard;

std::string RoleName(QAccessible::Role role) {
    switch (role) {
        case QAccessible::ComboBox: return "combo box";
        case QAccessible::PopupMenu: return "menu";
        case QAccessible::MenuItem: return "menu item";
        case QAccessible::List: return "list";
        case QAccessible::ListItem: return "list item";
        case QAccessible::SpinBox: return "spin box";
        case QAccessible::EditableText: return "text";
        case QAccessible::PushButton: return "button";
        case QAccessible::Dialog: return "dialog";
        case QAccessible::Window: return "window";
        case QAccessible::AlertMessage: return "alert";
        case QAccessible::Grouping: return "group";
        // Keeps an unlisted role recognisable: CheckBox, which is 0x2C, reads "role 44".
        default: return "role " + std::to_string(role);
    }
}

std::string EventName(QAccessible::Event type) {
    switch (type) {
        case QAccessible::Focus: return "focus";
        case QAccessible::NameChanged: return "name";
        case QAccessible::ValueChanged: return "value";
        case QAccessible::StateChanged: return "state";
        case QAccessible::PopupMenuStart: return "menu start";
        case QAccessible::PopupMenuEnd: return "menu end";
        case QAccessible::ObjectShow: return "show";
        case QAccessible::ObjectHide: return "hide";
        case QAccessible::Alert: return "alert";
        case QAccessible::Selection: return "selection";
        case QAccessible::TextUpdated: return "text";
        default: return "event " + std::to_string(type);
    }
}

// The first argument marks which states differ, the second gives their present values: with
// expanded and collapsed both marked and only expanded set, the result is " +expanded -collapsed".
// The space before each state lets Record append the result as it is.
std::string ChangedStates(const QAccessible::State& changed, const QAccessible::State& now) {
    std::string told;
    const auto tell = [&](const char* name, bool isChanged, bool isSet) {
        if (isChanged) told += std::string(" ") + (isSet ? '+' : '-') + name;
    };
    tell("focused", changed.focused, now.focused);
    tell("expanded", changed.expanded, now.expanded);
    tell("collapsed", changed.collapsed, now.collapsed);
    tell("checked", changed.checked, now.checked);
    tell("pressed", changed.pressed, now.pressed);
    tell("selected", changed.selected, now.selected);
    tell("invisible", changed.invisible, now.invisible);
    tell("disabled", changed.disabled, now.disabled);
    tell("active", changed.active, now.active);
    tell("modal", changed.modal, now.modal);
    return told;
}

void SetActive(bool active) {
    // Without a platform integration there is nothing to switch, and the call does nothing.
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platform_integration) {
        integration->accessibility()->setActive(active);
    }
}

}  // namespace

// Record does not pass events on, so the old handler hears nothing until the destructor puts it
// back.
AccessibilityProbe::AccessibilityProbe() : fOldHandler(QAccessible::installUpdateHandler(Record)) {
    gEvents.clear();
    gHeard.clear();
    SetActive(true);
}

AccessibilityProbe::~AccessibilityProbe() {
    SetActive(false);
    QAccessible::installUpdateHandler(fOldHandler);
    gEvents.clear();
    gHeard.clear();
}

void AccessibilityProbe::Record(QAccessibleEvent* event) {
    // An event may come without an interface; it is still kept, with NoRole and an empty name.
    QAccessibleInterface* interface = event->accessibleInterface();
    Event kept{event->type(),
               interface ? interface->role() : QAccessible::NoRole,
               interface ? interface->text(QAccessible::Name) : QString(),
               {}};
    // The type tells which class the event really is, so the cast must stay behind this check.
    if (event->type() == QAccessible::ValueChanged) {
        kept.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    }
    std::string heard = EventName(kept.type) + ": " + RoleName(kept.role) + " '" + kept.name.toStdString() + "'";
    if (kept.type == QAccessible::ValueChanged) heard += " = " + kept.value.toStdString();
    if (kept.type == QAccessible::StateChanged && interface) {
        heard += ChangedStates(static_cast<QAccessibleStateChangeEvent*>(event)->changedStates(), interface->state());
    }
    gHeard.push_back(std::move(heard));
    gEvents.push_back(kept);
}

// The braces choose the overload that takes a list; without them this would call itself without
// end.
std::vector<AccessibilityProbe::Event> AccessibilityProbe::Take(QAccessible::Event type) { return Take({type}); }

std::vector<AccessibilityProbe::Event> AccessibilityProbe::Take(std::initializer_list<QAccessible::Event> types) {
    std::vector<Event> taken;
    std::ranges::copy_if(gEvents, std::back_inserter(taken),
                         [types](const Event& each) { return std::ranges::find(types, each.type) != types.end(); });
    gEvents.clear();
    gHeard.clear();
    return taken;
}

std::vector<std::string> AccessibilityProbe::TakeHeard() {
    gEvents.clear();
    // Hands the lines over and leaves an empty list for the next events.
    return std::exchange(gHeard, {});
}
