// The print quality with what follows from it, quiet printing, the quality switches, the preset and the gloss enhancer.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

class APrintQualityInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    void GetPrintQuality(AQualityValue* outQuality) const;
    void GetPrintQualityList(std::vector<AQualityValue>* outQualities) const;
    void GetPrintQualityValuePick(ValuePick<AQualityValue>* outPick) const;
    void SetPrintQuality(const AQualityValue& quality, AValidationDecider& decider);
    // Does nothing unless a quality with this number is valid now.
    void SetPrintQuality(PrintQualityMode mode, AValidationDecider& decider);
    void GetPrintQualityConstraintMessages(AMessageList& messages) const;
    void GetPrintQualityConstraintMessages(PrintQualityMode mode, AMessageList& messages) const;

    void GetBlackRenderResolution(PMResolution& outResolution) const;
    void GetColorInputResolution(PMResolution& outResolution) const;
    void GetColorOutput(AQVString& outText) const;

    bool QuietPrintingSupported() const;
    bool GetQuietPrinting() const;
    // The decider is not asked.
    void SetQuietPrinting(bool isOn, AValidationDecider& decider);

    // Maximum detail.
    bool QualityFlag65Supported() const;
    bool GetQualityFlag65() const;
    void SetQualityFlag65(bool isOn);

    // The second quality switch.
    bool QualityFlag84Supported() const;
    bool GetQualityFlag84() const;
    void SetQualityFlag84(bool isOn);
    void GetQualityFlag84EnablingMessages(AMessageList& messages) const;

    bool PrintQualityPresetSupported() const;
    short GetPrintQualityPreset() const;
    void SetPrintQualityPreset(PrintQualityPreset preset);

    bool GlossEnhancerOptionSupported() const;
    bool IsGlossEnhancerOptionDisabled() const;
    GlossEnhancerOption GetGlossEnhancerOption() const;
    void GetGlossEnhancerOptionList(std::vector<GlossEnhancerOption>& outOptions) const;
    void SetGlossEnhancerOption(GlossEnhancerOption option, AValidationDecider& decider);
    void GetGlossEnhancerOptionEnablingMessages(AMessageList& messages) const;
};
