/*
 * Draws a named picture in layers: a translucent background, the picture inside its margin, then
 * the frame on top. Setup installs the draw handler, which calls PreDraw and then Draw in a
 * context whose y axis points up. Both steps depend on compositing, which decides where the
 * coordinates start and who clears the old pixels.
 */
#include "controls/AExPictureControl.h"

#include "controls/ImageLoading.h"
#include "support/BundlePaths.h"
#include "toolbox/Appearance.h"

SInt32 gPictureImageKind = kColorImageKind;

namespace {

ACRControl::AClassFactory<AExPictureControl> gFactory("tpct");

constexpr float kBackgroundAlpha = 0.3f;
constexpr float kPictureMargin = 8.0f;

}  // namespace

AExPictureControl::AExPictureControl() : fImages(GetPDEBundle(), CFSTR("Images")) {}

void AExPictureControl::SetValue(SInt32 value) {
    AControl::SetValue(value);
    // GetValue returns this narrowed copy, so 40000 reads back as -25536.
    fValue = static_cast<SInt16>(value);
}

CFRef<CGImageRef> AExPictureControl::GetImage() {
    return CFRef<CGImageRef>::Retain(fImages.GetImage(fPictureName, gPictureImageKind));
}

void AExPictureControl::Setup() {
    AControl::Setup();
    InstallDrawHandler();
}

OSStatus AExPictureControl::PreDraw(EventHandlerCallRef, EventRef, bool compositing) {
    // The background is only partly opaque, so without erasing, each redraw would show the
    // previous one through it.
    if (!compositing) {
        const Rect bounds = GetBounds();
        EraseRect(&bounds);
    }
    return eventNotHandledErr;
}

OSStatus AExPictureControl::Draw(CGContextRef context, bool compositing) {
    Rect bounds = GetBounds();
    // The bounds are in the parent's coordinates, but a compositing context starts at the view's
    // corner.
    if (compositing) OffsetRect(&bounds, static_cast<SInt16>(-bounds.left), static_cast<SInt16>(-bounds.top));

    CGRect pictureRect = ToCGRect(bounds);
    if (fFillBackground) {
        CGContextSetRGBFillColor(context, 1, 1, 1, kBackgroundAlpha);
        CGContextFillRect(context, pictureRect);
        // The margin comes off each side: 100 by 60 leaves 84 by 44.
        pictureRect = CGRectInset(pictureRect, kPictureMargin, kPictureMargin);
    }
    DrawPicture(context, pictureRect);
    if (fDrawFrame) DrawFrame(bounds);
    return noErr;
}

void AExPictureControl::DrawPicture(CGContextRef context, CGRect rect) {
    const CFRef<CGImageRef> image = GetImage();
    if (!image) return;

    const CGStateSaver saver(context);
    // Maps x to 2 * origin + width - x. With origin 10 and width 100, 10 and 110 change places, so
    // the picture stays in its rectangle.
    if (fMirror) CGContextConcatCTM(context, {-1, 0, 0, 1, 2 * rect.origin.x + rect.size.width, 0});
    if (IsCompositing()) {
        // A compositing view's context ran top-down before the draw handler flipped it.
        CGContextTranslateCTM(context, rect.origin.x, rect.origin.y + CGRectGetHeight(rect));
        CGContextScaleCTM(context, 1, -1);
        rect.origin = {0, 0};
    }
    HIViewDrawCGImage(context, &rect, image.Get());
}

// The theme draws a frame outside the rectangle that it is given.
void AExPictureControl::DrawFrame(Rect bounds) const {
    SInt32 outset = 0;
    GetThemeMetric(kThemeMetricEditTextFrameOutset, &outset);
    InsetRect(&bounds, static_cast<SInt16>(outset), static_cast<SInt16>(outset));
    DrawThemeListBoxFrame(&bounds, IsActive() ? kThemeStateActive : kThemeStateInactive);
}
