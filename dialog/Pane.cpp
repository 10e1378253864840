/*
 * Drives one plug-in pane through its entries and passes each status through Report, which tells
 * the listener of failures and hands the status back. The constructor's prologue yields the
 * context that the other entries need, and Initialize then makes the user pane that sizing,
 * opening and closing work on. Terminate gives up the context, after which no other entry may be
 * called.
 */
#include "Pane.h"

#include <QWidget>
#include <utility>

#include "foundation/CFCollections.h"
#include "foundation/QtStrings.h"
#include "toolbox/QtHost.h"

Pane::Pane(PlugInInterface interface, FailureListener onFailure)
    : fInterface(std::move(interface)), fOnFailure(std::move(onFailure)) {
    PMPDEContext context = nullptr;
    OSType creator = 0;
    CFStringRef kind = nullptr;
    CFStringRef title = nullptr;
    UInt32 width = 0;
    UInt32 height = 0;
    // A failed prologue does not throw: the context stays null, so Initialize answers false and
    // Terminate does nothing.
    if (Report("prologue", fInterface->Prologue(&context, &creator, &kind, &title, &width, &height)) != noErr) return;

    fContext = context;
    fTitle = ToQString(title);
    fWantedSize = QSize(static_cast<int>(width), static_cast<int>(height));
}

Pane::~Pane() { Terminate(kPMCancel); }

void Pane::Terminate(OSStatus status) {
    // The context is cleared before the call, so the destructor's own Terminate does nothing after
    // an explicit one.
    if (PMPDEContext context = std::exchange(fContext, nullptr))
        Report("terminate", fInterface->Terminate(context, status));
}

bool Pane::Initialize(WindowRef window, int width, PMPrintSession session) {
    if (!fContext) return false;
    fUserPane = CreateUserPane(window, QSize(width, fWantedSize.height()));
    // Built out of sight, so that a pane that starts again in an open window is not shown and hidden control by
    // control to assistive technology.
    SetControlVisibility(fUserPane, false, false);
    PMPDEFlags flags = 0;
    // After a failure here the context and the user pane both remain, so the plug-in is still
    // terminated later.
    const OSStatus status = Report("initialise", fInterface->Initialize(fContext, &flags, this, fUserPane, session));
    return status == noErr;
}

QSize Pane::Size() const {
    const QWidget& widget = *GetControlWidget(fUserPane);
    const QRect content = widget.childrenRect();
    // The children's rectangle need not start at the origin, so its offset is added. In a pane of
    // 520 by 200, controls that start at 10, 10 and take 540 by 180 reach 550 by 190, which gives
    // 550 by 200.
    return widget.size().expandedTo(QSize(content.x() + content.width(), content.y() + content.height()));
}

void Pane::SetHeight(int height) {
    Rect bounds{};
    GetControlBounds(fUserPane, &bounds);
    // A Rect's edges have 16 bits; OnPaneHeightEvent caps the height at 4000 before it gets here.
    bounds.bottom = static_cast<SInt16>(bounds.top + height);
    SetControlBounds(fUserPane, &bounds);
}

void Pane::Open() {
    const QSize size = Size();
    const Rect bounds{0, 0, static_cast<SInt16>(size.height()), static_cast<SInt16>(size.width())};
    SetControlBounds(fUserPane, &bounds);
    SetControlVisibility(fUserPane, true, true);
    // Called once the user pane has its size and is visible; Close goes the other way and hides it
    // only after the plug-in's entry has run.
    Report("open", fInterface->Open(fContext));
}

void Pane::Close() {
    Report("close", fInterface->Close(fContext));
    SetControlVisibility(fUserPane, false, true);
}

OSStatus Pane::Sync(PMPrintSession session) { return Report("sync", fInterface->Sync(fContext, session, false)); }

std::vector<SummaryLine> Pane::Summary() {
    CFRef<CFArrayRef> titles;
    CFRef<CFArrayRef> values;
    Report("summary", fInterface->GetSummaryText(fContext, titles.Receive(), values.Receive()));

    std::vector<SummaryLine> lines;
    // The two arrays run in parallel: the titles set the number of lines, and the value at the
    // same index completes each.
    for (CFIndex i = 0; i < CFArrayGetCount(titles.Get()); ++i) {
        const auto textOf = [i](const CFRef<CFArrayRef>& array) {
            return ToQString(CFCast<CFStringRef>(CFArrayGetValueAtIndex(array.Get(), i)));
        };
        lines.push_back({textOf(titles), textOf(values)});
    }
    return lines;
}

OSStatus Pane::Report(const char* entry, OSStatus status) const {
    if (status != noErr && fOnFailure) fOnFailure(entry, status);
    return status;
}
