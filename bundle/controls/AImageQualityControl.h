// The sample picture that follows the colour mode and the print quality.
#pragma once

#include <map>

#include "controls/AExPictureControl.h"

class AImageQualityControl : public AExPictureControl {
public:
    static constexpr UInt32 kColorMode = 0;
    static constexpr UInt32 kGrayscaleMode = 1;

    static constexpr UInt32 kMinQualityMode = 1;
    static constexpr UInt32 kNormalQualityMode = 8;
    static constexpr UInt32 kMaxQualityMode = 15;

    // Replaces the pair's picture. `fileName` is borrowed. Raises AQVBadParameterException for a mode out of range.
    void AddImage(UInt32 colorMode, UInt32 qualityMode, CFStringRef fileName);

    // Both choose the picture of the resulting pair, or none when it has none. Neither redraws.
    void SetColorMode(UInt32 colorMode);
    void SetQualityMode(UInt32 qualityMode);

    UInt32 GetColorMode() const { return fColorMode; }
    UInt32 GetQualityMode() const { return fQualityMode; }

private:
    void ChoosePicture() { SetPicture(fImageNames[{fColorMode, fQualityMode}]); }

    UInt32 fColorMode = kColorMode;
    UInt32 fQualityMode = kNormalQualityMode;
    // By colour mode and quality mode.
    std::map<std::pair<UInt32, UInt32>, AQVString> fImageNames;
};
