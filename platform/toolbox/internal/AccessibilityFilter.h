// Scopes in which some of what Qt would tell assistive technology is not told.
#pragma once

#include <functional>

class QAccessibleEvent;

// While it exists, assistive technology is not told of the events that `drop` answers true for; the others go on as
// before. For what a menu does as its own bookkeeping, which Qt would tell as if the user had done it, and for what
// controls out of sight are given. Scopes nest.
class AccessibilityFilter {
public:
    using Drop = std::function<bool(const QAccessibleEvent&)>;
    // By default, every event.
    explicit AccessibilityFilter(Drop drop = {});
    ~AccessibilityFilter();
    AccessibilityFilter(const AccessibilityFilter&) = delete;
    AccessibilityFilter& operator=(const AccessibilityFilter&) = delete;

private:
    static void Update(QAccessibleEvent* event);

    Drop fDrop;
    AccessibilityFilter* fOuter;
    void (*fOuterHandler)(QAccessibleEvent*);
};
