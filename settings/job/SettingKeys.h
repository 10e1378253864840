// Every job setting by name: its index into kSettingCodeNames and the type of its values.
#pragma once

#include <array>
#include <span>
#include <string>

#include "values/AColorSyncProfileUnique.h"
#include "values/APaperSourceUnique.h"
#include "values/APaperTypeUnique.h"
#include "values/AValueContainerType.h"

// The names under which settings appear in models, tickets and constraint messages. Unused indexes have empty ones.
extern const std::array<CFStringRef, 108> kSettingCodeNames;

// The part of a key that does not depend on the type of the values. It serves alone where that
// type is not fixed, and lets code handle settings of different types alike.
struct SettingIndex {
    UInt32 index;

    // The index is checked: 107 is the last that the array has, and 108 raises std::out_of_range.
    AQVString CodeName() const { return AQVString::Retain(kSettingCodeNames.at(index)); }
};

// The code names, each in double quotes, as a sentence lists them ("a", "b" and "c"): messages about a model give them
// so.
std::string QuotedCodeNames(std::span<const SettingIndex> settings);

// T is not stored, and nothing here compares it with the model. It lets a template such as
// ValueOrZero deduce the type to cast to. Copying a key into a SettingIndex loses only T, so keys
// of different types can stand in one array for QuotedCodeNames.
template <class T>
struct SettingKey : SettingIndex {
    using Value = T;

    // Explicit, so that a bare number does not turn into a key by accident.
    constexpr explicit SettingKey(UInt32 index) : SettingIndex{index} {}
};

using AColorModeValue = AEnumeratedValueType<ColorOptions>;
using AGrayscaleValue = AEnumeratedValueType<GrayscaleQuality>;
using APensValue = AEnumeratedValueType<InstalledPensType>;
using AQualityValue = AEnumeratedValueType<PrintQualityMode>;

namespace Setting {

// From the print session
inline constexpr SettingKey<bool> kDialogIsOpen{0};
inline constexpr SettingKey<APaperSizeUnique> kMediaSize{1};
// The numbers are places in kSettingCodeNames and do not follow the order here. A key can move to
// another group freely, but its number can change only together with the array.
inline constexpr SettingKey<APaperSizeUnique> kPaperSize{4};
inline constexpr SettingKey<APaperSizeUnique> kBorderlessPaperSize{76};
inline constexpr SettingKey<QELOrientation> kPageOrientation{29};
inline constexpr SettingKey<QELOrientation> kPrintOrientation{30};
inline constexpr SettingKey<bool> kPaperSizeMismatch{63};
inline constexpr SettingKey<bool> kReadingTicket{78};
// Read as a long; AJobSettingsServer narrows it to SInt32 for its callers.
inline constexpr SettingKey<long> kColorMatchingMode{87};
inline constexpr SettingKey<bool> kScaleToFit{90};

// Media and paper handling
inline constexpr SettingKey<APaperTypeUnique> kMediaType{2};
inline constexpr SettingKey<APaperTypeUnique> kCustomMedium{80};
inline constexpr SettingKey<std::string> kMediaCategories{64};
inline constexpr SettingKey<APaperSourceUnique> kPaperSource{5};
inline constexpr SettingKey<DuplexMode> kDuplex{8};
inline constexpr SettingKey<BindingType> kBinding{10};
inline constexpr SettingKey<bool> kDisableAutoCutter{35};
inline constexpr SettingKey<bool> kRemoveBlankAreas{36};
inline constexpr SettingKey<bool> kAutoMediaWidthSensor{45};
inline constexpr SettingKey<bool> kMirrorImage{71};
inline constexpr SettingKey<LayoutMode> kLayoutMode{81};
inline constexpr SettingKey<bool> kBorderless{74};
// Short or long, as the model says.
inline constexpr SettingIndex kBorderlessAmount{73};
// Without a T, neither amount can be passed to a template that expects a SettingKey, such as
// ValueOrZero. Code that reads them has to find out the type of the value first.
inline constexpr SettingIndex kSecondBorderlessAmount{75};

// Quality and ink
inline constexpr SettingKey<AQualityValue> kPrintQuality{7};
inline constexpr SettingKey<PrintQualityPreset> kQualityPreset{83};
inline constexpr SettingKey<bool> kMaximumDetail{65};
inline constexpr SettingKey<bool> kSecondQualitySwitch{84};
inline constexpr SettingKey<bool> kQuietPrinting{70};
inline constexpr SettingKey<GlossEnhancerOption> kGlossEnhancer{91};
inline constexpr SettingKey<OptimizationOptions> kOptimization{44};
inline constexpr SettingKey<int> kInkDryTime{12};
inline constexpr SettingKey<InkDensityLevel> kInkDensity{28};
inline constexpr SettingKey<APensValue> kAllPens{14};
inline constexpr SettingKey<APensValue> kInstalledPens{15};
inline constexpr SettingKey<PMResolution> kBlackRenderResolution{49};
inline constexpr SettingKey<PMResolution> kColorInputResolution{50};
// An AQVString, while kMediaCategories and kTabControllers are of type std::string.
inline constexpr SettingKey<AQVString> kColorOutput{51};

// Colour
inline constexpr SettingKey<AColorModeValue> kColorMode{13};
// Has the same value type as kColorMode, so the compiler does not notice when one is used for the
// other; only the indexes 13 and 96 tell them apart.
inline constexpr SettingKey<AColorModeValue> kColorOptions{96};
inline constexpr SettingKey<AGrayscaleValue> kGrayscale{16};
inline constexpr SettingKey<AColorSyncProfileUnique> kColorProfile{46};
// From here to kSliderTickMarks the values are of type short. A literal such as 10 is an int, so
// convert it before it goes into a variant for ASetting::SetValue, which raises for a value of
// another type.
inline constexpr SettingKey<short> kSaturation{17};
inline constexpr SettingKey<short> kBrightness{18};
inline constexpr SettingKey<short> kColorTone{19};
inline constexpr SettingKey<short> kCyan{37};
inline constexpr SettingKey<short> kMagenta{38};
inline constexpr SettingKey<short> kYellow{39};
inline constexpr SettingKey<short> kBlack{40};
inline constexpr SettingKey<short> kRed{41};
inline constexpr SettingKey<short> kGreen{42};
inline constexpr SettingKey<short> kBlue{43};
inline constexpr SettingKey<short> kSliderTickMarks{57};

// Image processing
inline constexpr SettingKey<bool> kAutoImageEnhancement{20};
inline constexpr SettingKey<SimpleImageEnhancementLevel> kSimpleEnhancement{79};
// Four settings share this type, and the number in each name is the index. The numbers 24 and 25
// between them belong to kFocivia and kRedEye.
inline constexpr SettingKey<ImageEnhancementLevel> kEnhancementLevel22{22};
inline constexpr SettingKey<ImageEnhancementLevel> kEnhancementLevel23{23};
inline constexpr SettingKey<ImageEnhancementLevel> kEnhancementLevel26{26};
inline constexpr SettingKey<ImageEnhancementLevel> kEnhancementLevel27{27};
inline constexpr SettingKey<FociviaOptions> kFocivia{24};
inline constexpr SettingKey<RedEyeOptions> kRedEye{25};
inline constexpr SettingKey<EdgeControlOptions> kEdgeControl{31};
inline constexpr SettingKey<CompressionOptions> kCompression{47};
inline constexpr SettingKey<bool> kResolutionEnhancement{32};
inline constexpr SettingKey<bool> kInkSaving{33};
inline constexpr SettingKey<bool> kLosslessCompression{34};

// The disc; diameters are in tenths of a millimetre
inline constexpr SettingKey<unsigned short> kOuterDiameter{103};
inline constexpr SettingKey<unsigned short> kInnerDiameter{104};
inline constexpr SettingKey<bool> kPrintOnHub{105};
inline constexpr SettingKey<unsigned short> kHubOuterDiameter{106};
// This is the last index that kSettingCodeNames has room for. A setting beyond it needs a larger
// array, and SettingSet in ARule.h then grows along, since it takes its size from there.
inline constexpr SettingKey<unsigned short> kHubInnerDiameter{107};

// Accounting and debugging
inline constexpr SettingKey<AValueContainerType> kAccount{89};
inline constexpr SettingKey<bool> kCreatePCLDumpFolder{54};
inline constexpr SettingKey<bool> kDumpRawImage{94};
inline constexpr SettingKey<bool> kDontSendPCL{95};

// What the dialog offers
inline constexpr SettingKey<bool> kPensSubmenu{66};
inline constexpr SettingKey<std::string> kTabControllers{67};
// One setting with two meanings.
inline constexpr SettingKey<bool> kConstraintMessages{85};
// Both keys lead to the name at index 85, so a value that is set through one is also what the
// other reads.
inline constexpr SettingKey<bool> kSplitterLayout{85};
inline constexpr SettingKey<bool> kDeviceServices{86};
inline constexpr SettingKey<bool> kMediaPaneAvailable{100};
inline constexpr SettingKey<bool> kDiscPaneAvailable{101};

}  // namespace Setting
