// Draws a picture of the bundle's "Images" folder, stretched to the control's bounds.
//
// Nothing here redraws: the owner makes its changes, and then calls Redraw.
#pragma once

#include "controls/AControl.h"
#include "controls/AResourceImagesHolder.h"

// Whether all picture controls load their pictures in colour (kColorImageKind) or in grey.
extern SInt32 gPictureImageKind;

class AExPictureControl : public AControl {
public:
    AExPictureControl();

    // The value has 16 bits.
    SInt32 GetValue() const override { return fValue; }
    void SetValue(SInt32 value) override;

    // `name` is the file's, with its extension.
    virtual void SetPicture(const AQVString& name) { fPictureName = name; }
    // Null for a missing or damaged picture.
    virtual CFRef<CGImageRef> GetImage();

    bool fDrawFrame = true;
    // Translucent white, with a margin around the picture.
    bool fFillBackground = true;
    // Left to right.
    bool fMirror = false;

protected:
    void Setup() override;
    OSStatus PreDraw(EventHandlerCallRef call, EventRef event, bool compositing) override;
    OSStatus Draw(CGContextRef context, bool compositing) override;

private:
    void DrawPicture(CGContextRef context, CGRect rect);
    void DrawFrame(Rect bounds) const;

    AResourceImagesHolder fImages;
    AQVString fPictureName;
    SInt16 fValue = 1;
};
