#include "support/AccessibilityProbe.h"

#include <algorithm>

// Qt's own tests switch accessibility on through the platform integration, which has no public header. These are
// the two members that they call, declared as exported by QtGui; the offscreen platform keeps the default
// integration's accessibility.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

namespace {

std::vector<AccessibilityProbe::Event> gEvents;

void SetActive(bool active) {
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platform_integration) {
        integration->accessibility()->setActive(active);
    }
}

}  // namespace

AccessibilityProbe::AccessibilityProbe() : fOldHandler(QAccessible::installUpdateHandler(Record)) {
    gEvents.clear();
    SetActive(true);
}

AccessibilityProbe::~AccessibilityProbe() {
    SetActive(false);
    QAccessible::installUpdateHandler(fOldHandler);
    gEvents.clear();
}

void AccessibilityProbe::Record(QAccessibleEvent* event) {
    QAccessibleInterface* interface = event->accessibleInterface();
    Event kept{event->type(),
               interface ? interface->role() : QAccessible::NoRole,
               interface ? interface->text(QAccessible::Name) : QString(),
               {}};
    if (event->type() == QAccessible::ValueChanged) {
        kept.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    }
    gEvents.push_back(kept);
}

std::vector<AccessibilityProbe::Event> AccessibilityProbe::Take(QAccessible::Event type) { return Take({type}); }

std::vector<AccessibilityProbe::Event> AccessibilityProbe::Take(std::initializer_list<QAccessible::Event> types) {
    std::vector<Event> taken;
    std::ranges::copy_if(gEvents, std::back_inserter(taken),
                         [types](const Event& each) { return std::ranges::find(types, each.type) != types.end(); });
    gEvents.clear();
    return taken;
}
