// Drawing contexts: a transform, colours and a path over a port or a bitmap. CFRef holds them.
//
// A new context has its origin at the bottom left, with y growing upward; it draws in black, with anti-aliasing and
// lines one unit wide. Every function accepts a null context and does nothing with it.
#pragma once

#include "graphics/CGGeometry.h"
#include "graphics/CGImage.h"

using CGContextRef = struct CGContextObject*;

// Draws into the caller's bytes, whose first row is the top one. The one format is 8-bit RGB with
// kCGImageAlphaPremultipliedFirst; null for any other, and for rows that are too short.
CGContextRef CGBitmapContextCreate(void* data, std::size_t width, std::size_t height, std::size_t bitsPerComponent,
                                   std::size_t bytesPerRow, CGColorSpaceRef space, CGImageAlphaInfo alphaInfo);

// The transform, the colours and their spaces. A restore without a save does nothing.
void CGContextSaveGState(CGContextRef context);
void CGContextRestoreGState(CGContextRef context);

// Saves the graphics state for the length of a scope.
class CGStateSaver {
public:
    explicit CGStateSaver(CGContextRef context) : fContext(context) { CGContextSaveGState(fContext); }
    ~CGStateSaver() { CGContextRestoreGState(fContext); }
    CGStateSaver(const CGStateSaver&) = delete;
    CGStateSaver& operator=(const CGStateSaver&) = delete;

private:
    CGContextRef fContext;
};

void CGContextTranslateCTM(CGContextRef context, float tx, float ty);
void CGContextScaleCTM(CGContextRef context, float sx, float sy);
void CGContextConcatCTM(CGContextRef context, CGAffineTransform transform);
CGAffineTransform CGContextGetCTM(CGContextRef context);

// Setting a space makes its colour black.
void CGContextSetFillColorSpace(CGContextRef context, CGColorSpaceRef space);
void CGContextSetStrokeColorSpace(CGContextRef context, CGColorSpaceRef space);
// `components` are those of the current space (grey at first), followed by alpha.
void CGContextSetFillColor(CGContextRef context, const float* components);
void CGContextSetStrokeColor(CGContextRef context, const float* components);
void CGContextSetRGBFillColor(CGContextRef context, float red, float green, float blue, float alpha);
void CGContextSetAllowsAntialiasing(CGContextRef context, bool allows);

void CGContextFillRect(CGContextRef context, CGRect rect);
// Without anti-aliasing the line lies just inside the rectangle, so that a control's frame is not clipped away.
void CGContextStrokeRect(CGContextRef context, CGRect rect);
// Makes a bitmap's pixels transparent, and erases a port's.
void CGContextClearRect(CGContextRef context, CGRect rect);

// Shapes with numbers that are not finite are left out of the path.
void CGContextBeginPath(CGContextRef context);
void CGContextAddEllipseInRect(CGContextRef context, CGRect rect);
// Angles are radians from the x axis towards the y axis. From 0 to 2π is a full circle in either direction.
void CGContextAddArc(CGContextRef context, float x, float y, float radius, float startAngle, float endAngle,
                     int clockwise);
void CGContextClosePath(CGContextRef context);
// Fills by the even-odd rule and empties the path.
void CGContextEOFillPath(CGContextRef context);

// The image stands upright where y grows upward.
void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image);
// The image stands upright where y grows downward, as it does for a control. paramErr for a null argument.
OSStatus HIViewDrawCGImage(CGContextRef context, const CGRect* rect, CGImageRef image);
