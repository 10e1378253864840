/*
 * Ties a source's descriptor to Qt's event loop: Schedule makes a read notifier that calls Serve,
 * and Serve makes callouts through DeliverOne until none is due or its limit is reached. A count
 * of modal scopes, kept for each thread and raised by Serve too, decides whether delivery is
 * allowed. While it is not, the notifier is off, until a pass of the outermost loop turns it on
 * again. Invalidate undoes Schedule.
 */
#include "foundation/CFRunLoop.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <QThread>

#include "foundation/CFRunLoopSourceObject.h"

struct CFRunLoopObject {
    // The level is 0 before a loop runs, 1 in the outermost loop and 2 in a dialog's own.
    bool CanDeliver() const { return fModalScopes == 0 && QThread::currentThread()->loopLevel() <= 1; }

    int fModalScopes = 0;
};

CFRunLoopRef CFRunLoopGetCurrent() {
    thread_local CFRunLoopObject loop;
    return &loop;
}

CFRunLoopModalScope::CFRunLoopModalScope() { ++CFRunLoopGetCurrent()->fModalScopes; }

CFRunLoopModalScope::~CFRunLoopModalScope() { --CFRunLoopGetCurrent()->fModalScopes; }

CFRunLoopSourceObject::CFRunLoopSourceObject() : CFObject('rsrc') {}

CFRunLoopSourceObject::~CFRunLoopSourceObject() = default;

void CFRunLoopSourceObject::Schedule() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (fNotifier || !dispatcher || Descriptor() < 0) return;

    fNotifier = std::make_unique<QSocketNotifier>(Descriptor(), QSocketNotifier::Read);
    // Given back by Invalidate. The early return above keeps a second Schedule from taking
    // another.
    Retain();
    QObject::connect(fNotifier.get(), &QSocketNotifier::activated, fNotifier.get(), [this] { Serve(); });

    // Qt does not tell when a nested loop ends, but each pass of any loop sends at least one of these.
    for (const auto pass : {&QAbstractEventDispatcher::awake, &QAbstractEventDispatcher::aboutToBlock}) {
        // With the notifier as context, the connection ends with it, so the lambda never finds
        // fNotifier empty.
        QObject::connect(dispatcher, pass, fNotifier.get(),
                         [this] { fNotifier->setEnabled(CFRunLoopGetCurrent()->CanDeliver()); });
    }
}

void CFRunLoopSourceObject::Invalidate() {
    // Takes over the reference from Schedule and releases it on return, so that the object still
    // exists for Close.
    const auto heldWhileScheduled = AdoptCF(fNotifier ? this : nullptr);
    fNotifier.reset();
    Close();
}

void CFRunLoopSourceObject::Serve() {
    if (!CFRunLoopGetCurrent()->CanDeliver()) {
        // Or the inner loop would spin on a descriptor that stays readable.
        fNotifier->setEnabled(false);
        return;
    }

    // A flood must not keep the user's own events waiting.
    constexpr int kMostCalloutsAtOnce = 64;
    // The callout may invalidate the source and so drop the loop's reference, yet fNotifier is
    // read again after it.
    const auto keepAlive = CFRef<CFRunLoopSourceRef>::Retain(this);
    const CFRunLoopModalScope noCalloutInsideAnother;
    try {
        for (int count = 0; count < kMostCalloutsAtOnce; ++count) {
            if (!fNotifier || !DeliverOne()) break;
        }
    } catch (...) {
        qWarning("An exception left the callout of a run-loop source and was dropped.");
    }
}

void CFRunLoopAddSource(CFRunLoopRef, CFRunLoopSourceRef source, CFStringRef) {
    if (source) source->Schedule();
}

void CFRunLoopSourceInvalidate(CFRunLoopSourceRef source) {
    if (source) source->Invalidate();
}
