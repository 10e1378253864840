// Image enhancement: the simple level, automatic enhancement, and the way back to the defaults of the rest.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

class AImagingInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    bool SimpleImageEnhancementLevelSupported() const;
    // True unless the setting is locked.
    bool IsSimpleImageEnhancementLevelEnabled() const;
    short GetSimpleImageEnhancementLevel() const;
    void GetSimpleImageEnhancementLevelList(std::vector<SimpleImageEnhancementLevel>& outLevels) const;
    void SetSimpleImageEnhancementLevel(short level);

    // Whether it would be enabled when printing in colour.
    bool AutomaticImageEnhancementSupported() const;

    void ResetFociviaOptions();
    void ResetRedEyeOptions();
    void ResetEnhancementLevel22();
    void ResetEnhancementLevel23();
    void ResetEnhancementLevel26();
    void ResetEnhancementLevel27();

private:
    template <class T>
    void ResetToDefault(SettingKey<T> key);
};
