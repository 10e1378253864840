// What a context is made of; ports and bitmaps supply the device. For this layer's own sources only.
#pragma once

#include <QPainterPath>

#include "foundation/CFObject.h"
#include "graphics/QtGraphics.h"

struct CGContextObject : CFObject {
    struct Ink {
        std::size_t componentCount = kGrayComponentCount;
        QColor color = Qt::black;
    };

    struct State {
        QTransform transform;
        Ink fill;
        Ink stroke;
    };

    // Runs `paint` in user space.
    void Paint(const PaintFunction& paint);
    // Runs `paint` in default user space, in which the path is kept.
    void PaintUntransformed(const PaintFunction& paint);
    void Clear(const QRectF& rect);

    State fState;
    std::vector<State> fSavedStates;
    QPainterPath fPath;
    bool fAntialiasing = true;

protected:
    // `toDevice` leads from default user space to the device, whose y grows downward.
    explicit CGContextObject(const QTransform& toDevice) : CFObject('cntx'), fToDevice(toDevice) {}

private:
    virtual void PaintDevice(const PaintFunction& paint) = 0;
    virtual void ClearDevice(const QPolygonF& area) = 0;

    QTransform fToDevice;
};

// Maps y to `height` - y.
inline QTransform FlipVertically(qreal height) { return {1, 0, 0, -1, 0, height}; }

// Components are clamped to 0...1.
QColor MakeColor(float red, float green, float blue, float alpha);
