// The enumerations of the job settings, and the code strings of those that have some.
#pragma once

#include <array>

#include "foundation/Types.h"

enum EnabledState : SInt32 {
    kStateEnabled = 0x10001,
    kStateLocked = 0x10002,  // shown, but not to be changed
    kStateUnsupported = 0x10004,
    kStateUnavailableLocked = 0x40002,
    kStateUnavailable = 0x40004,
};

// Set in both of the unavailable states.
inline constexpr SInt32 kStateUnavailableBit = 0x40000;

// The numbers of AEnumeratedValueType, whose texts come from the printer model.

enum ColorOptions : SInt32 {
    kColorModeColor = 0,
    kColorModeColorSync = 1,
    kColorModeGrayscale = 2,
    kColorModeBlackOnly = 3,
    kColorModeCompositeGray = 4,
    kColorModeApplicationManaged = 5,
    kColorModeVendorManaged = 6,
};
enum GrayscaleQuality : SInt32 { kGrayHighQuality = 0, kGrayBlackOnly = 1, kGrayPhotocopyFax = 2 };
enum PrintQualityMode : SInt32 {};
enum InstalledPensType : SInt32 {};

// Plain numbers without texts.

enum BindingType : SInt32 {};
enum CompressionOptions : SInt32 {};
enum InkDensityLevel : SInt32 {};

// Numbers that index a table of code strings.

enum DuplexMode : SInt32 { kDuplexOff = 0, kDuplexManual = 1, kDuplexAutomatic = 2 };
inline constexpr std::array kDuplexModeStrings{"off", "manual", "automatic"};

enum EdgeControlOptions : SInt32 {};
inline constexpr std::array kEdgeControlOptionsStrings{"off", "light", "normal", "maximum"};

enum FociviaOptions : SInt32 {};
inline constexpr std::array kFociviaOptionsStrings{"off", "on", "automatic"};

enum GlossEnhancerOption : SInt32 { kGlossEnhancerOff = 0, kGlossEnhancerInkedArea = 1, kGlossEnhancerWholePage = 2 };
inline constexpr std::array kGlossEnhancerOptionStrings{"off", "inked-area", "whole-page"};

enum ImageEnhancementLevel : SInt32 {};
inline constexpr std::array kImageEnhancementLevelStrings{"off", "low", "medium", "high", "automatic"};

enum LayoutMode : SInt32 {};
inline constexpr std::array kLayoutModeStrings{"standard", "oversize", "clip-by-margins"};

enum OptimizationOptions : SInt32 { kOptimizeForImages = 0, kOptimizeForDrawings = 1 };
inline constexpr std::array kOptimizationOptionsStrings{"optimize-images", "optimize-drawings"};

enum PrintQualityPreset : SInt32 {};
inline constexpr std::array kPrintQualityPresetStrings{"standard", "custom"};

// A PMOrientation less 1.
enum QELOrientation : SInt32 {};
inline constexpr std::array kQELOrientationStrings{"portrait", "landscape", "reverse-portrait", "reverse-landscape"};

enum RedEyeOptions : SInt32 {};
inline constexpr std::array kRedEyeOptionsStrings{"off", "on"};

enum SimpleImageEnhancementLevel : SInt32 {};
inline constexpr std::array kSimpleImageEnhancementLevelStrings{"off", "basic", "full"};
