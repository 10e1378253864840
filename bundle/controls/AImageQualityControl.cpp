/*
 * Keeps a file name for each pair of colour and quality mode, and sets the picture anew when
 * either mode changes.
 */
#include "controls/AImageQualityControl.h"

namespace {

ACRControl::AClassFactory<AImageQualityControl> gFactory("epiq");

}  // namespace

void AImageQualityControl::AddImage(UInt32 colorMode, UInt32 qualityMode, CFStringRef fileName) {
    if (colorMode > kGrayscaleMode) throw AQVBadParameterException("Invalid color mode specified!");
    if (qualityMode < kMinQualityMode || qualityMode > kMaxQualityMode) {
        throw AQVBadParameterException("Invalid quality mode specified!");
    }
    // This does not choose: a picture added for the current pair is taken up at the next mode
    // change.
    fImageNames[{colorMode, qualityMode}] = AQVString::Retain(fileName);
}

void AImageQualityControl::SetColorMode(UInt32 colorMode) {
    fColorMode = colorMode;
    ChoosePicture();
}

void AImageQualityControl::SetQualityMode(UInt32 qualityMode) {
    fQualityMode = qualityMode;
    ChoosePicture();
}
