// Where the graphics layer meets Qt: ports over a painter, and painting into a context. For the platform and tests.
//
// A control draws in its PARENT's space: y grows downward, (0, 0) is the parent's top left corner, and the control
// covers exactly its bounds. Units are device-independent pixels. In a widget's paintEvent:
//
//     QPainter painter(this);
//     GrafPort port(painter, ToRect(parentWidget()->rect()), pos(), palette().window());
//     // Send the draw event, with &port as its port.
#pragma once

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QRect>
#include <functional>
#include <vector>

#include "graphics/QuickDraw.h"

using PaintFunction = std::function<void(QPainter&)>;

// The current port for as long as it lives; ports nest. A context that outlives its port draws nothing.
class GrafPort {
public:
    // `bounds` is the parent's area and `origin` the point of it at which the painter has its (0, 0). The painter's
    // area must have been cleared; `background` is what later erasing paints.
    GrafPort(QPainter& painter, const Rect& bounds, QPoint origin, const QBrush& background);
    ~GrafPort();
    GrafPort(const GrafPort&) = delete;
    GrafPort& operator=(const GrafPort&) = delete;

    // Null outside a draw event.
    static GrafPort* Current();

    const Rect& GetBounds() const { return fBounds; }

    // The context of QDBeginCGContext.
    CFRef<CGContextRef> CreateContext();

    // Runs `paint` with the painter in the port's space, and restores the painter's state.
    void Paint(const PaintFunction& paint);
    // Paints the background over an area of the port's space.
    void Erase(const QPolygonF& area);

private:
    QPainter& fPainter;
    Rect fBounds;
    QPoint fOrigin;
    QBrush fBackground;
    GrafPort* fOuter;
    bool fPainted = false;
    std::vector<CFRef<CGContextRef>> fContexts;
};

// Runs `paint` with a painter in the context's current user space, whose pen and brush have the fill colour. Text
// drawn there is upright when the context has been flipped so that y grows downward. Nothing for a null context.
void PaintInContext(CGContextRef context, const PaintFunction& paint);

inline QRect ToQRect(const Rect& rect) { return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

inline QRectF ToQRectF(const CGRect& rect) { return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}; }

// Coordinates beyond 16 bits are clamped.
Rect ToRect(const QRect& rect);

inline QColor ToQColor(const RGBColor& color) { return QColor::fromRgba64(color.red, color.green, color.blue); }

inline RGBColor ToRGBColor(const QColor& color) {
    const QRgba64 rgb = color.rgba64();
    return {rgb.red(), rgb.green(), rgb.blue()};
}
