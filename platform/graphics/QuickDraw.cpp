/*
 * Keeps geometry within 16 bits and lets controls draw through contexts that end at a Qt painter.
 * A GrafPort is the current port while it lives and hands out contexts whose painting and erasing
 * come back to it. The two point at each other: the port holds a reference to each context, and
 * its destructor clears the pointer that the context has to the port. Painting and erasing both
 * pass through GrafPort::Paint, which moves the painter into the port's space.
 */
#include "graphics/QuickDraw.h"

#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <limits>

#include "graphics/CGContextObject.h"
#include "graphics/QtGraphics.h"

namespace {

GrafPort* gCurrentPort = nullptr;

class PortContext final : public CGContextObject {
public:
    // For a port from 20 to 120 the flip is about a sum of 140, so y = 30 in the context is y =
    // 110 in the port.
    explicit PortContext(GrafPort& port)
        : CGContextObject(FlipVertically(port.GetBounds().top + port.GetBounds().bottom)), fPort(&port) {}

    void ForgetPort() { fPort = nullptr; }

private:
    void PaintDevice(const PaintFunction& paint) override {
        if (fPort) fPort->Paint(paint);
    }
    void ClearDevice(const QPolygonF& area) override {
        if (fPort) fPort->Erase(area);
    }

    GrafPort* fPort;
};

Rect MakeRect(double top, double left, double bottom, double right) {
    return {ToCoordinate(top), ToCoordinate(left), ToCoordinate(bottom), ToCoordinate(right)};
}

}  // namespace

// Clamps before the cast, because converting a double that the type cannot hold is undefined:
// 40000 gives 32767, and -1.7 gives -1.
SInt16 ToCoordinate(double value) {
    using Limits = std::numeric_limits<SInt16>;
    return std::isnan(value) ? 0 : static_cast<SInt16>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

void OffsetRect(Rect* rect, SInt16 dh, SInt16 dv) {
    *rect = MakeRect(rect->top + dv, rect->left + dh, rect->bottom + dv, rect->right + dh);
}

void InsetRect(Rect* rect, SInt16 dh, SInt16 dv) {
    *rect = MakeRect(rect->top + dv, rect->left + dh, rect->bottom - dv, rect->right - dh);
}

Rect ToRect(const QRect& rect) {
    // QRect::bottom() is top + height - 1, whereas QRectF has the true edge: a top of 20 and a
    // height of 50 end at 70, not 69.
    const QRectF exact(rect);
    return MakeRect(exact.top(), exact.left(), exact.bottom(), exact.right());
}

GrafPort::GrafPort(QPainter& painter, const Rect& bounds, QPoint origin, const QBrush& background)
    : fPainter(painter),
      fBounds(bounds),
      fOrigin(origin),
      fBackground(background),
      fOuter(std::exchange(gCurrentPort, this)) {}

GrafPort::~GrafPort() {
    for (const auto& context : fContexts) static_cast<PortContext*>(context.Get())->ForgetPort();
    // Ports must end in the reverse order of their creation, or this would bring back the wrong
    // one.
    gCurrentPort = fOuter;
}

GrafPort* GrafPort::Current() { return gCurrentPort; }

CFRef<CGContextRef> GrafPort::CreateContext() {
    return fContexts.emplace_back(CFRef<CGContextRef>::Adopt(new PortContext(*this)));
}

void GrafPort::Paint(const PaintFunction& paint) {
    fPainted = true;
    fPainter.save();
    const auto restore = qScopeGuard([&] { fPainter.restore(); });
    fPainter.translate(-fOrigin);
    paint(fPainter);
}

void GrafPort::Erase(const QPolygonF& area) {
    // Until then the area shows the parent's own background, which a plain brush might not match.
    if (!fPainted) return;
    Paint([&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fBackground);
        painter.drawPolygon(area);
    });
}

Rect* GetPortBounds(CGrafPtr port, Rect* outBounds) {
    *outBounds = port ? port->GetBounds() : Rect{};
    return outBounds;
}

void EraseRect(const Rect* rect) {
    if (gCurrentPort && rect) gCurrentPort->Erase(QRectF(ToQRect(*rect)));
}

OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* outContext) {
    if (!port || !outContext) return paramErr;
    *outContext = port->CreateContext().Detach();
    return noErr;
}

OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* context) {
    if (!port || !context) return paramErr;
    CFRelease(std::exchange(*context, nullptr));
    return noErr;
}
