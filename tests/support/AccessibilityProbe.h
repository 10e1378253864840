// Lets a test hear what assistive technology hears. The offscreen platform has no screen reader, so Qt's widgets
// would send it nothing: while a probe exists, accessibility counts as active and every event is kept.
#pragma once

#include <QAccessible>
#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

class AccessibilityProbe {
public:
    struct Event {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name;   // Of the object that the event is about, or of its child.
        QString value;  // What a value change carries.
        bool operator==(const Event&) const = default;
    };

    AccessibilityProbe();
    ~AccessibilityProbe();
    AccessibilityProbe(const AccessibilityProbe&) = delete;
    AccessibilityProbe& operator=(const AccessibilityProbe&) = delete;

    // Answers those of `type` since the last call, and forgets the rest too.
    std::vector<Event> Take(QAccessible::Event type);
    // Answers those of any of `types` since the last call, in their order, and forgets the rest too.
    std::vector<Event> Take(std::initializer_list<QAccessible::Event> types);
    // Answers every event since the last call as a screen reader's log has it, such as "focus: combo box 'Best'",
    // "name: combo box 'Best'", "value: spin box 'Scale' = 110" or "state: combo box 'Best' +expanded -collapsed",
    // and forgets them. Only the states that are named here are told of a state change.
    std::vector<std::string> TakeHeard();

private:
    static void Record(QAccessibleEvent* event);

    QAccessible::UpdateHandler fOldHandler;
};
