/*
 * Implements drawing contexts on top of a painter that the concrete context supplies for each
 * operation. A drawing call passes a function to Paint, which adds the user transform to what
 * PaintUntransformed has set up: the step to the device, anti-aliasing and the fill colour. Saving
 * and restoring copy the transform and both inks, but neither the path nor the anti-aliasing flag.
 * Path points are transformed as they are added, so filling the path goes through
 * PaintUntransformed instead.
 */
#include "graphics/CGContext.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

#include "graphics/CGContextObject.h"
#include "graphics/CGImageObject.h"

namespace {

constexpr qreal kLineWidth = 1;
constexpr qreal kFullTurn = 360;

bool AllFinite(auto... numbers) { return (std::isfinite(numbers) && ...); }

bool IsFinite(const CGRect& rect) { return AllFinite(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height); }

// Assigning a whole new ink also resets its colour to the default black. A null space leaves the
// ink as it was.
void SetSpace(CGContextObject::Ink& ink, CGColorSpaceRef space) {
    if (space) ink = {.componentCount = CGColorSpaceGetNumberOfComponents(space)};
}

// The ink's component count decides how much of `c` is read: two floats for grey (level, alpha),
// otherwise four. The caller's array must be at least that long.
void SetColor(CGContextObject::Ink& ink, const float* c) {
    if (c)
        ink.color = ink.componentCount == kGrayComponentCount ? MakeColor(c[0], c[0], c[0], c[1])
                                                              : MakeColor(c[0], c[1], c[2], c[3]);
}

// In degrees; positive from the x axis towards the y axis.
qreal Sweep(qreal start, qreal end, bool clockwise) {
    // A sweep that runs against the wanted direction is taken the other way round. From 350 to 10
    // degrees the difference is -340: anticlockwise that becomes -340 + 360 = 20, while clockwise
    // it already has the right sign and stays -340. Equal angles give 0, not a full turn.
    const qreal direction = clockwise ? -1 : 1;
    const qreal sweep = end - start;
    if (std::abs(sweep) >= kFullTurn) return direction * kFullTurn;
    return sweep * direction < 0 ? sweep + direction * kFullTurn : sweep;
}

// `flip` turns the image over within `rect`, for a space whose y grows upward.
void DrawImage(CGContextObject& context, const CGRect& rect, CGImageObject& image, bool flip) {
    // A negative width or height is turned into a positive one over the same area, so it does not
    // mirror the image.
    const QRectF target = ToQRectF(rect).normalized();
    if (!IsFinite(rect) || target.isEmpty()) return;
    context.Paint([&](QPainter& painter) {
        // Maps y to top + bottom - y, which swaps the two edges and keeps the image in place: for
        // a target from 10 to 30, 10 becomes 30 and 30 becomes 10.
        if (flip) painter.setTransform(FlipVertically(target.top() + target.bottom()), true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, image.fShouldInterpolate);
        // The target is measured in device pixels, after all transforms, because that is the size
        // that decides whether a shrunken copy is used.
        painter.drawImage(target, image.PixelsFor(painter.deviceTransform().mapRect(target).size()));
    });
}

}  // namespace

QColor MakeColor(float red, float green, float blue, float alpha) {
    // Written as `component > 0` so that a NaN fails the test and becomes 0.
    const auto clamp = [](float component) { return component > 0 ? std::min(component, 1.0f) : 0.0f; };
    return QColor::fromRgbF(clamp(red), clamp(green), clamp(blue), clamp(alpha));
}

void CGContextObject::PaintUntransformed(const PaintFunction& paint) {
    PaintDevice([&](QPainter& painter) {
        // Combined with the painter's transform rather than replacing it, so whatever PaintDevice
        // has set on the painter still applies afterwards.
        painter.setTransform(fToDevice, true);
        painter.setRenderHint(QPainter::Antialiasing, fAntialiasing);
        painter.setPen(fState.fill.color);
        painter.setBrush(fState.fill.color);
        paint(painter);
    });
}

void CGContextObject::Paint(const PaintFunction& paint) {
    PaintUntransformed([&](QPainter& painter) {
        painter.setTransform(fState.transform, true);
        paint(painter);
    });
}

// With Qt the left factor applies first: user space to default user space, then to the device. A
// polygon is passed on because a rotated or skewed rectangle is no longer a rectangle.
void CGContextObject::Clear(const QRectF& rect) { ClearDevice((fState.transform * fToDevice).map(QPolygonF(rect))); }

void PaintInContext(CGContextRef context, const PaintFunction& paint) {
    if (context) context->Paint(paint);
}

void CGContextSaveGState(CGContextRef context) {
    if (context) context->fSavedStates.push_back(context->fState);
}

void CGContextRestoreGState(CGContextRef context) {
    if (!context || context->fSavedStates.empty()) return;
    context->fState = context->fSavedStates.back();
    context->fSavedStates.pop_back();
}

void CGContextTranslateCTM(CGContextRef context, float tx, float ty) {
    CGContextConcatCTM(context, {1, 0, 0, 1, tx, ty});
}

void CGContextScaleCTM(CGContextRef context, float sx, float sy) { CGContextConcatCTM(context, {sx, 0, 0, sy, 0, 0}); }

void CGContextConcatCTM(CGContextRef context, CGAffineTransform t) {
    if (!context || !AllFinite(t.a, t.b, t.c, t.d, t.tx, t.ty)) return;
    // The new transform goes on the left, so it acts on coordinates before the earlier ones do.
    // After a translation by 10 and then a scale by 2, x = 5 becomes 10 and then 20.
    context->fState.transform = QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty) * context->fState.transform;
}

CGAffineTransform CGContextGetCTM(CGContextRef context) {
    if (!context) return CGAffineTransformIdentity;
    const QTransform& t = context->fState.transform;
    return {static_cast<float>(t.m11()), static_cast<float>(t.m12()), static_cast<float>(t.m21()),
            static_cast<float>(t.m22()), static_cast<float>(t.dx()),  static_cast<float>(t.dy())};
}

void CGContextSetFillColorSpace(CGContextRef context, CGColorSpaceRef space) {
    if (context) SetSpace(context->fState.fill, space);
}

void CGContextSetStrokeColorSpace(CGContextRef context, CGColorSpaceRef space) {
    if (context) SetSpace(context->fState.stroke, space);
}

void CGContextSetFillColor(CGContextRef context, const float* components) {
    if (context) SetColor(context->fState.fill, components);
}

void CGContextSetStrokeColor(CGContextRef context, const float* components) {
    if (context) SetColor(context->fState.stroke, components);
}

void CGContextSetRGBFillColor(CGContextRef context, float red, float green, float blue, float alpha) {
    // This also makes the ink an RGB one, so a later CGContextSetFillColor reads four floats.
    if (context) context->fState.fill = {kRGBComponentCount, MakeColor(red, green, blue, alpha)};
}

void CGContextSetAllowsAntialiasing(CGContextRef context, bool allows) {
    if (context) context->fAntialiasing = allows;
}

void CGContextFillRect(CGContextRef context, CGRect rect) {
    if (!IsFinite(rect)) return;
    PaintInContext(context, [&](QPainter& painter) { painter.fillRect(ToQRectF(rect), painter.brush()); });
}

void CGContextStrokeRect(CGContextRef context, CGRect rect) {
    if (!context || !IsFinite(rect)) return;
    const QMarginsF line(kLineWidth, kLineWidth, kLineWidth, kLineWidth);
    // The line is centred on the edge with anti-aliasing and lies inside it without. For a
    // rectangle from 0 to 10, the frame runs from -0.5 to 0.5 and from 9.5 to 10.5 in the first
    // case, and from 0 to 1 and from 9 to 10 in the second.
    const QRectF outer = ToQRectF(rect).normalized() + (context->fAntialiasing ? line / 2 : QMarginsF());
    const QRectF inner = outer - line;
    // Filled rather than stroked: an aliased pen is rounded to one side, and which depends on the transform.
    QPainterPath frame;
    frame.addRect(outer);
    // The path's default odd-even rule makes the inner rectangle a hole. When the lines leave no
    // room between them there is no hole, and the outer rectangle is filled whole.
    if (!inner.isEmpty()) frame.addRect(inner);
    context->Paint([&](QPainter& painter) { painter.fillPath(frame, context->fState.stroke.color); });
}

void CGContextClearRect(CGContextRef context, CGRect rect) {
    if (context && IsFinite(rect)) context->Clear(ToQRectF(rect));
}

void CGContextBeginPath(CGContextRef context) {
    if (context) context->fPath = {};
}

void CGContextAddEllipseInRect(CGContextRef context, CGRect rect) {
    if (!context || !IsFinite(rect)) return;
    QPainterPath ellipse;
    ellipse.addEllipse(ToQRectF(rect));
    // Mapped now, with the current transform, so that later changes to the transform do not move
    // what is already in the path.
    context->fPath.addPath(context->fState.transform.map(ellipse));
}

void CGContextAddArc(CGContextRef context, float x, float y, float radius, float startAngle, float endAngle,
                     int clockwise) {
    if (!context || !AllFinite(x, y, radius, startAngle, endAngle) || radius <= 0) return;
    const QRectF circle(qreal{x} - radius, qreal{y} - radius, 2.0 * radius, 2.0 * radius);
    const qreal start = qRadiansToDegrees(qreal{startAngle});
    const qreal sweep = Sweep(start, qRadiansToDegrees(qreal{endAngle}), clockwise != 0);

    // Qt's angles run away from the y axis.
    QPainterPath arc;
    // Hence both the start and the sweep are negated. Taking the remainder drops whole turns from
    // the start and leaves the position unchanged.
    arc.arcMoveTo(circle, -std::fmod(start, kFullTurn));
    arc.arcTo(circle, -std::fmod(start, kFullTurn), -sweep);
    arc = context->fState.transform.map(arc);
    // As the first piece, the arc begins the path at its own start; otherwise a straight line
    // joins the current point to it.
    if (context->fPath.isEmpty()) {
        context->fPath = arc;
    } else {
        context->fPath.connectPath(arc);
    }
}

void CGContextClosePath(CGContextRef context) {
    if (context) context->fPath.closeSubpath();
}

void CGContextEOFillPath(CGContextRef context) {
    if (!context) return;
    // The path is taken out before painting, so the context's own is empty even if painting
    // throws.
    QPainterPath path = std::exchange(context->fPath, {});
    path.setFillRule(Qt::OddEvenFill);
    context->PaintUntransformed([&](QPainter& painter) { painter.fillPath(path, painter.brush()); });
}

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image) {
    if (context && image) DrawImage(*context, rect, *image, true);
}

OSStatus HIViewDrawCGImage(CGContextRef context, const CGRect* rect, CGImageRef image) {
    if (!context || !rect || !image) return paramErr;
    DrawImage(*context, *rect, *image, false);
    return noErr;
}
