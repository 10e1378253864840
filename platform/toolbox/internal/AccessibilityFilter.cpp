#include "toolbox/internal/AccessibilityFilter.h"

#include <QAccessible>
#include <utility>

namespace {

AccessibilityFilter* gInnermostFilter = nullptr;

}  // namespace

AccessibilityFilter::AccessibilityFilter(Drop drop)
    : fDrop(std::move(drop)),
      fOuter(std::exchange(gInnermostFilter, this)),
      fOuterHandler(QAccessible::installUpdateHandler(Update)) {}

AccessibilityFilter::~AccessibilityFilter() {
    QAccessible::installUpdateHandler(fOuterHandler);
    gInnermostFilter = fOuter;
}

// What passes goes on as if this filter were not there: to the outer one, or to Qt's own handling.
void AccessibilityFilter::Update(QAccessibleEvent* event) {
    AccessibilityFilter* filter = gInnermostFilter;
    if (!filter || !filter->fDrop || filter->fDrop(*event)) return;
    QAccessible::installUpdateHandler(filter->fOuterHandler);
    gInnermostFilter = filter->fOuter;
    QAccessible::updateAccessibility(event);
    gInnermostFilter = filter;
    QAccessible::installUpdateHandler(Update);
}
