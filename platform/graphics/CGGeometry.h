// Points, rectangles and transforms in real coordinates.
#pragma once

struct CGPoint {
    float x;
    float y;

    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    float width;
    float height;

    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;

    bool operator==(const CGRect&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct CGAffineTransform {
    float a;
    float b;
    float c;
    float d;
    float tx;
    float ty;

    bool operator==(const CGAffineTransform&) const = default;
};

inline constexpr CGAffineTransform CGAffineTransformIdentity{1, 0, 0, 1, 0, 0};

constexpr CGRect CGRectMake(float x, float y, float width, float height) { return {{x, y}, {width, height}}; }

constexpr float CGRectGetHeight(CGRect rect) { return rect.size.height; }

// A rectangle too small for the inset becomes empty rather than turning inside out.
constexpr CGRect CGRectInset(CGRect rect, float dx, float dy) {
    const float width = rect.size.width - 2 * dx;
    const float height = rect.size.height - 2 * dy;
    return CGRectMake(rect.origin.x + dx, rect.origin.y + dy, width > 0 ? width : 0, height > 0 ? height : 0);
}

constexpr CGPoint CGPointApplyAffineTransform(CGPoint point, CGAffineTransform t) {
    return {t.a * point.x + t.c * point.y + t.tx, t.b * point.x + t.d * point.y + t.ty};
}
