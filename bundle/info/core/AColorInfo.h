// The colour settings: mode, options, grayscale, profile and matching mode, and the ten adjustment sliders.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

class APrintSession;
struct ColorSetterTexts;

// The setters of modes, options and profiles raise AQVNotFoundException for a value that is not valid now.
class AColorInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    // The lists have no ColorSync mode before system version 10.2.
    AColorModeValue GetColorMode() const;
    void GetColorModes(std::vector<AColorModeValue>& outModes) const;
    void GetFilteredColorModeList(ValuePick<AColorModeValue>& outModes) const;
    void SetColorMode(const AQVString& code, AValidationDecider& decider);
    void SetColorMode(ColorOptions mode, AValidationDecider& decider);
    // Whether the pens are a submenu of the ColorSync mode, and that mode can be chosen now.
    bool IsColorSyncModeAllowed() const;
    // Whether the printer's colour modes include ColorSync, on any system and whatever the job allows now.
    bool ListsColorSyncMode() const;
    // The printer's switch that puts the pens under the ColorSync mode.
    bool IsPensSubmenuOn() const;

    bool ColorOptionsSupported() const;
    AColorModeValue GetColorOptions() const;
    void SetColorOptions(const AQVString& code, AValidationDecider& decider);
    void SetColorOptions(ColorOptions options, AValidationDecider& decider);

    bool GrayscaleSupported() const;
    bool GrayscaleOptionAvailable() const;
    void GetGrayscaleOption(AGrayscaleValue* outValue) const;
    void GetGrayscaleOption(GrayscaleQuality* outValue) const;
    void GetGrayscaleModes(std::vector<AGrayscaleValue>& outModes) const;
    void GetFilteredGrayscaleOptions(std::vector<AGrayscaleValue>* outGrayscaleOptions) const;
    void GetFilteredGrayscaleOptions(std::vector<GrayscaleQuality>* outGrayscaleOptions) const;
    void SetGrayscaleOption(const AQVString& code, AValidationDecider& decider);
    void SetGrayscaleOption(GrayscaleQuality quality, AValidationDecider& decider);
    void GetGrayscaleConflictMessages(AMessageList& messages) const;
    void GetGrayscaleOptionConflictMessages(GrayscaleQuality quality, AMessageList& messages) const;

    void GetColorSyncProfileList(std::vector<AColorSyncProfileUnique>& outProfiles) const;
    void SetColorSyncMode(const AQVString& code, AValidationDecider& decider);

    // Takes the application's choice from the print-settings ticket, if there is one. Never raises.
    void ReadColorMatchingMode(const APrintSession& session);

    short GetColorSlidersNumberTickMarks() const;

    // The range of an adjustment, which always includes 0.
    static void GetMinMax(short& outMin, short& outMax, const ASetting* setting);
    void GetMinMaxBlue(short& outMin, short& outMax) const;
    void GetMinMaxGreen(short& outMin, short& outMax) const;
    void GetMinMaxRed(short& outMin, short& outMax) const;
    void GetMinMaxBlack(short& outMin, short& outMax) const;
    void GetMinMaxYellow(short& outMin, short& outMax) const;
    void GetMinMaxMagenta(short& outMin, short& outMax) const;
    void GetMinMaxCyan(short& outMin, short& outMax) const;
    void GetMinMaxColorTone(short& outMin, short& outMax) const;
    void GetMinMaxBrightness(short& outMin, short& outMax) const;
    void GetMinMaxSaturation(short& outMin, short& outMax) const;

    void GetBlueAdjustment(short* outValue) const;
    void GetGreenAdjustment(short* outValue) const;
    void GetRedAdjustment(short* outValue) const;
    void GetBlackAdjustment(short* outValue) const;
    void GetYellowAdjustment(short* outValue) const;
    void GetMagentaAdjustment(short* outValue) const;
    void GetCyanAdjustment(short* outValue) const;
    void GetColorTone(short* outValue) const;
    void GetBrightness(short* outValue) const;
    void GetSaturation(short* outValue) const;

    void SetBlueAdjustment(short value);
    void SetGreenAdjustment(short value);
    void SetRedAdjustment(short value);
    void SetBlackAdjustment(short value);
    void SetYellowAdjustment(short value);
    void SetMagentaAdjustment(short value);
    void SetCyanAdjustment(short value);
    void SetColorTone(short value);
    void SetBrightness(short value);
    void SetSaturation(short value);

    // Whether the adjustment would be enabled when printing in colour; the last, in high-quality grayscale.
    bool BlueAdjustmentSupported() const;
    bool GreenAdjustmentSupported() const;
    bool RedAdjustmentSupported() const;
    bool BlackAdjustmentSupported() const;
    bool YellowAdjustmentSupported() const;
    bool MagentaAdjustmentSupported() const;
    bool CyanAdjustmentSupported() const;
    bool ColorToneSupported() const;
    bool BrightnessSupported() const;
    bool SaturationSupported() const;
    bool GrayscaleBrightnessSupported() const;

    // True when the adjustment is locked.
    bool IsBlueAdjustmentEnabled() const;
    bool IsGreenAdjustmentEnabled() const;
    bool IsRedAdjustmentEnabled() const;
    bool IsBlackAdjustmentEnabled() const;
    bool IsYellowAdjustmentEnabled() const;
    bool IsMagentaAdjustmentEnabled() const;
    bool IsCyanAdjustmentEnabled() const;
    bool IsColorToneEnabled() const;
    bool IsBrightnessEnabled() const;
    bool IsSaturationEnabled() const;

private:
    // `choice` is a code string, or the number of an enumerated value.
    template <class T, class Choice>
    void Choose(SettingKey<T> key, const Choice& choice, AValidationDecider& decider, const ColorSetterTexts& texts);

    void GetRange(SettingKey<short> key, short& outMin, short& outMax, const char* noJobSettings) const;
    void GetAdjustment(SettingKey<short> key, short* outValue, const char* noJobSettings) const;
    bool AdjustmentSupported(SettingKey<short> key, const char* noJobSettings) const;
};
