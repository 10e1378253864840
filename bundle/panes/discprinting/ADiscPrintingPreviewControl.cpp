/*
 * Draws the disc as filled circles laid over each other, from diameters that the setters have
 * already clamped. A setter stores its value and asks for a redraw; Draw then only reads the
 * fields. The two limits start at 0 and bound everything else, so they have to be set before the
 * diameters. The largest diameter also sets the scale of the picture.
 */
#include "panes/discprinting/ADiscPrintingPreviewControl.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "graphics/CGContext.h"

namespace {

ACRControl::AClassFactory<ADiscPrintingPreviewControl> gFactory("dppr");

using Color = std::array<float, 4>;
constexpr Color kBackgroundColor{0.95f, 0.95f, 0.95f, 0.3f};
constexpr Color kFrameColor{0.6f, 0.6f, 0.6f, 1};
constexpr Color kUnprintedColor{0.7f, 0.7f, 0.7f, 1};
constexpr Color kPrintedColor{1, 1, 1, 1};

constexpr float kDiscMargin = 5;
constexpr float kFullCircle = 2 * std::numbers::pi_v<float>;

// Beginning a new path drops what an earlier caller left in the context, so only the shape that
// addShape adds is filled.
template <class AddShape>
void FillShape(CGContextRef context, const Color& color, AddShape addShape) {
    CGContextSetFillColor(context, color.data());
    CGContextBeginPath(context);
    addShape();
    CGContextClosePath(context);
    CGContextEOFillPath(context);
}

void DrawBackground(CGContextRef context, CGRect frame) {
    CGContextSetFillColor(context, kBackgroundColor.data());
    CGContextFillRect(context, frame);

    // Without antialiasing the thin frame stays crisp. It is switched on again afterwards because
    // the circles need smooth edges.
    CGContextSetAllowsAntialiasing(context, false);
    CGContextSetStrokeColor(context, kFrameColor.data());
    CGContextStrokeRect(context, frame);
    CGContextSetAllowsAntialiasing(context, true);
}

}  // namespace

void ADiscPrintingPreviewControl::Setup() {
    AControl::Setup();
    InstallDrawHandler();
}

void ADiscPrintingPreviewControl::SetOuterDiameter(float diameter) {
    SetBetween(fOuterDiameter, diameter, fInnerDiameter, fMaxOuterDiameter);
}

void ADiscPrintingPreviewControl::SetHubOuterDiameter(float diameter) {
    SetBetween(fHubOuterDiameter, diameter, fHubInnerDiameter, fInnerDiameter);
}

void ADiscPrintingPreviewControl::SetHubInnerDiameter(float diameter) {
    SetBetween(fHubInnerDiameter, diameter, fMinHubInnerDiameter, fHubOuterDiameter);
}

// The bounds may cross, which std::clamp does not allow.
void ADiscPrintingPreviewControl::SetBetween(float& field, float diameter, float lower, float upper) {
    // With bounds of 200 and 1200, 1300 is stored as 1200 and 100 as 200. The test compares with
    // the stored value, so asking for 1300 again redraws once more.
    if (diameter == field) return;
    field = diameter > upper ? upper : std::max(diameter, lower);
    Redraw();
}

void ADiscPrintingPreviewControl::SetInnerDiameter(float diameter) {
    if (diameter == fInnerDiameter) return;
    fInnerDiameter = ClampInnerDiameter(diameter);
    Redraw();
}

void ADiscPrintingPreviewControl::SetPrintingOnHub(bool isOn) {
    if (isOn == fPrintingOnHub) return;
    fPrintingOnHub = isOn;
    // The switch changes the lower bound. With an inner diameter of 300 and a hub outer diameter
    // of 400, switching on raises the inner one to 400; switching off does not bring 300 back.
    fInnerDiameter = ClampInnerDiameter(fInnerDiameter);
    Redraw();
}

// Here the lower bound wins when the two cross.
float ADiscPrintingPreviewControl::ClampInnerDiameter(float diameter) const {
    // The max is applied last, which decides a conflict: an outer diameter of 350 and a printed
    // hub of 400 give 400.
    return std::max(std::min(diameter, fOuterDiameter), fPrintingOnHub ? fHubOuterDiameter : fMinHubInnerDiameter);
}

void ADiscPrintingPreviewControl::SetMaxOuterDiameter(float diameter) {
    fMaxOuterDiameter = std::max(diameter, fMinHubInnerDiameter);
}

void ADiscPrintingPreviewControl::SetMinHubInnerDiameter(float diameter) {
    // While the maximum is still 0, a positive minimum would be cut to 0 here, hence the order of
    // the two calls.
    fMinHubInnerDiameter = std::min(diameter, fMaxOuterDiameter);
}

OSStatus ADiscPrintingPreviewControl::Draw(CGContextRef context, bool) {
    const auto colorSpace = AdoptCF(CGColorSpaceCreateWithName(kCGColorSpaceGenericRGB));
    if (!colorSpace) return noErr;
    CGContextSetFillColorSpace(context, colorSpace.Get());
    CGContextSetStrokeColorSpace(context, colorSpace.Get());

    const CGRect frame = ToCGRect(GetBounds());
    DrawBackground(context, frame);
    // The scale divides by the maximum, so nothing but the background is drawn until that is set.
    if (fMaxOuterDiameter > 0) DrawDisc(context, CGRectInset(frame, kDiscMargin, kDiscMargin));
    return noErr;
}

void ADiscPrintingPreviewControl::DrawDisc(CGContextRef context, CGRect area) const {
    // Points per tenth of a millimetre: an area 120 wide and a maximum of 1200 give 0.1, so a
    // diameter of 800 gets a radius of 40.
    const float scale = area.size.width / fMaxOuterDiameter;
    const CGPoint center{area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
    const auto fillCircle = [&](float diameter, const Color& color) {
        FillShape(context, color,
                  [&] { CGContextAddArc(context, center.x, center.y, diameter * scale / 2, 0, kFullCircle, true); });
    };

    // Painted from the outside in, as each circle covers the middle of the one before. Another
    // order would hide the inner rings.
    FillShape(context, kUnprintedColor, [&] { CGContextAddEllipseInRect(context, area); });
    fillCircle(fOuterDiameter, kPrintedColor);
    fillCircle(fInnerDiameter, kUnprintedColor);
    if (fPrintingOnHub) {
        fillCircle(fHubOuterDiameter, kPrintedColor);
        fillCircle(fHubInnerDiameter, kUnprintedColor);
    }
}
