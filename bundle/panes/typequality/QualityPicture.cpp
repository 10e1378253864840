// The sample picture, which follows the print quality, the colour mode and the mirror image switch.
#include "controls/AImageQualityControl.h"
#include "info/core/AColorInfo.h"
#include "info/media/APaperTypeInfo.h"
#include "info/media/APrintQualityInfo.h"
#include "panes/typequality/APaperTypeTabController.h"

namespace {

constexpr ControlID kPictureID{'epiq', 400};

// One quality value with the file names of its two samples. Several values may share a pair: 8 and
// 10 both show the normal pictures.
struct QualityPictures {
    UInt32 quality;
    const char* color;
    const char* grayscale;
};

// Any other quality has no picture.
constexpr QualityPictures kPictures[] = {
    {1, "ColorDraft.tiff", "GrayscaleDraft.tiff"},
    {4, "ColorDraft.tiff", "GrayscaleDraft.tiff"},
    {6, "ColorFastNormal.tiff", "GrayscaleFastNormal.tiff"},
    {8, "ColorNormal.tiff", "GrayscaleNormal.tiff"},
    {10, "ColorNormal.tiff", "GrayscaleNormal.tiff"},
    {13, "ColorBest.tiff", "GrayscaleBest.tiff"},
    {15, "ColorBest.tiff", "GrayscaleBest.tiff"},
};

// Any mode not named here is shown with the grayscale sample.
bool PrintsInColor(const AColorModeValue& mode) {
    return mode == kColorOption0 || mode == kColorOption1 || mode == kColorOption5 || mode == kColorOption6;
}

// Searches the modes that the printer lists, whichever of them is in force.
bool HasPlainColorMode(const AColorInfo& info) {
    std::vector<AColorModeValue> modes;
    info.GetColorModes(modes);
    return std::find(modes.begin(), modes.end(), kColorOption0) != modes.end();
}

}  // namespace

// Has to run after the colour popup's setup, because whether that popup exists decides if the
// picture follows the colour mode.
void APaperTypeTabController::SetupQualityPictureControls() {
    fQualityPicture = GetControl<AImageQualityControl>(kPictureID);
    fQualityPicture->SetVisible(true, true);
    for (const auto& [quality, color, grayscale] : kPictures) {
        fQualityPicture->AddImage(AImageQualityControl::kColorMode, quality, AQVString(color).GetCFString());
        fQualityPicture->AddImage(AImageQualityControl::kGrayscaleMode, quality, AQVString(grayscale).GetCFString());
    }
    // This mode lasts when the picture does not follow the colour mode, since the refresh then
    // leaves it untouched.
    fQualityPicture->SetColorMode(AImageQualityControl::kColorMode);
    fQualityPicture->SetQualityMode(AImageQualityControl::kNormalQualityMode);

    // Without the colour popup, a printer that can print in colour shows colour.
    if (!fColorGroup.HasMaster() && HasPlainColorMode(GetColorInfo())) fPictureFollowsColor = false;
    // Called last, when the images are loaded and the flag is settled, to replace the starting
    // quality with the one in force.
    UpdateQualityPicture();
}

void APaperTypeTabController::UpdateQualityPicture() {
    const bool inColor = PrintsInColor(GetColorInfo().GetColorMode());
    if (fPictureFollowsColor) {
        fQualityPicture->SetColorMode(inColor ? AImageQualityControl::kColorMode
                                              : AImageQualityControl::kGrayscaleMode);
    }

    AQualityValue quality;
    GetPrintQualityInfo().GetPrintQuality(&quality);
    // The number picks the image registered under it at setup: 6 in colour leads to
    // ColorFastNormal.tiff, and in grayscale to GrayscaleFastNormal.tiff.
    fQualityPicture->SetQualityMode(static_cast<UInt32>(quality.GetValue()));

    if (const APaperTypeInfo& info = GetPaperTypeInfo(); info.MirrorImageSupported()) {
        fQualityPicture->fMirror = info.GetMirrorImage();
    }
    // The mirror switch is a plain field, so the redraw has to come after it is set for the
    // picture to show it.
    fQualityPicture->Redraw();
}
