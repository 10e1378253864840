/*
 * Holds one row per setting with its index, names, trait and value maker, and derives the
 * code-name table from those rows. kKinds is a compile-time constant. kSettingCodeNames is filled
 * from it once, while the program's static objects are initialised, and is indexed by setting
 * rather than by row. AllSettingKinds hands out the rows themselves, and QuotedCodeNames turns a
 * list of settings into words for a message. A new setting therefore needs just its row here, at
 * the place that its index demands.
 */
#include "model/SettingCatalog.h"

#include <algorithm>

namespace {

using namespace Setting;

// The type of each setting comes from its key: the constructor deduces T from SettingKey<T>, and
// makeValue then yields an AVariant holding T{}. The two borderless amounts build a
// SettingKey<short> from the bare index, so their value starts as a short, and kShortOrLong marks
// that a model may ask for long instead. Rows that name no trait are kOrdinary. The order of rows
// is that of the indices, not of the names or of any display.
constexpr SettingKind kKinds[] = {
    {kDialogIsOpen, "dialog-open", "Dialog Is Open", SettingKind::kFromSession},
    {kMediaSize, "media-size", "Media Size", SettingKind::kFromSession},
    {kMediaType, "media-type", "Media Type"},
    {kPaperSize, "paper-size", "Paper Size", SettingKind::kFromSession},
    {kPaperSource, "paper-source", "Paper Source"},
    {kPrintQuality, "print-quality", "Print Quality"},
    {kDuplex, "duplex", "Two-Sided Printing"},
    {kBinding, "binding", "Binding"},
    {kInkDryTime, "ink-dry-time", "Ink Dry Time"},
    {kColorMode, "color-mode", "Color"},
    {kAllPens, "all-pens", "Pen Configurations"},
    {kInstalledPens, "installed-pens", "Installed Pens"},
    {kGrayscale, "grayscale", "Grayscale Mode"},
    {kSaturation, "saturation", "Saturation"},
    {kBrightness, "brightness", "Brightness"},
    {kColorTone, "color-tone", "Color Tone"},
    {kAutoImageEnhancement, "auto-image-enhancement", "Automatic Image Enhancement"},
    {kEnhancementLevel22, "enhancement-level-22", "Enhancement Level 22"},
    {kEnhancementLevel23, "enhancement-level-23", "Enhancement Level 23"},
    {kFocivia, "focivia", "Focivia"},
    {kRedEye, "red-eye", "Red Eye Removal"},
    {kEnhancementLevel26, "enhancement-level-26", "Enhancement Level 26"},
    {kEnhancementLevel27, "enhancement-level-27", "Enhancement Level 27"},
    {kInkDensity, "ink-density", "Ink Density"},
    {kPageOrientation, "page-orientation", "Page Orientation", SettingKind::kFromSession},
    {kPrintOrientation, "print-orientation", "Print Orientation", SettingKind::kFromSession},
    {kEdgeControl, "edge-control", "Edge Control"},
    {kResolutionEnhancement, "resolution-enhancement", "Resolution Enhancement"},
    {kInkSaving, "ink-saving", "Ink Saving"},
    {kLosslessCompression, "lossless-compression", "Lossless Compression"},
    {kDisableAutoCutter, "disable-auto-cutter", "Disable Automatic Cutter"},
    {kRemoveBlankAreas, "remove-blank-areas", "Remove Top/Bottom Blank Areas"},
    {kCyan, "cyan", "Cyan"},
    {kMagenta, "magenta", "Magenta"},
    {kYellow, "yellow", "Yellow"},
    {kBlack, "black", "Black"},
    {kRed, "red", "Red"},
    {kGreen, "green", "Green"},
    {kBlue, "blue", "Blue"},
    {kOptimization, "optimization", "Optimize for"},
    {kAutoMediaWidthSensor, "auto-media-width-sensor", "Auto Media Width Sensor"},
    {kColorProfile, "color-profile", "Color Profile"},
    {kCompression, "compression", "Compression"},
    {kBlackRenderResolution, "black-render-resolution", "Black Render Resolution"},
    {kColorInputResolution, "color-input-resolution", "Color Input Resolution"},
    {kColorOutput, "color-output", "Color Output"},
    {kCreatePCLDumpFolder, "create-pcl-dump-folder", "Create PCL Dump Folder"},
    {kSliderTickMarks, "slider-tick-marks", "Slider Tick Marks"},
    {kPaperSizeMismatch, "paper-size-mismatch", "Paper Size Mismatch", SettingKind::kFromSession},
    {kMediaCategories, "media-categories", "Media Categories"},
    {kMaximumDetail, "maximum-detail", "Maximum Detail"},
    {kPensSubmenu, "pens-submenu", "Pens Submenu"},
    {kTabControllers, "tab-controllers", "Tabs"},
    {kQuietPrinting, "quiet-printing", "Quiet Printing"},
    {kMirrorImage, "mirror-image", "Mirror Image"},
    {SettingKey<short>(kBorderlessAmount.index), "borderless-amount", "Borderless Amount", SettingKind::kShortOrLong},
    {kBorderless, "borderless", "Borderless"},
    {SettingKey<short>(kSecondBorderlessAmount.index), "second-borderless-amount", "Second Borderless Amount",
     SettingKind::kShortOrLong},
    {kBorderlessPaperSize, "borderless-paper-size", "Borderless Paper Size", SettingKind::kFromSession},
    {kReadingTicket, "reading-ticket", "Reading the Ticket", SettingKind::kFromSession},
    {kSimpleEnhancement, "simple-enhancement", "Image Enhancement"},
    {kCustomMedium, "custom-medium", "Custom Medium"},
    {kLayoutMode, "layout-mode", "Layout"},
    {kQualityPreset, "quality-preset", "Quality Preset"},
    {kSecondQualitySwitch, "second-quality-switch", "Second Quality Switch"},
    {kConstraintMessages, "constraint-messages", "Constraint Messages"},
    {kDeviceServices, "device-services", "Device Services"},
    {kColorMatchingMode, "color-matching-mode", "Color Matching", SettingKind::kFromSession},
    {kAccount, "account", "Account"},
    {kScaleToFit, "scale-to-fit", "Scale to Fit", SettingKind::kFromSession},
    {kGlossEnhancer, "gloss-enhancer", "Gloss Enhancer"},
    {kDumpRawImage, "dump-raw-image", "Dump Raw Image"},
    {kDontSendPCL, "dont-send-pcl", "Do Not Send PCL"},
    {kColorOptions, "color-options", "Color Options"},
    {kMediaPaneAvailable, "media-pane", "Media Type/Quality Pane"},
    {kDiscPaneAvailable, "disc-pane", "Disc Printing Pane"},
    {kOuterDiameter, "outer-diameter", "Outer Diameter"},
    {kInnerDiameter, "inner-diameter", "Inner Diameter"},
    {kPrintOnHub, "print-on-hub", "Print on the Hub"},
    {kHubOuterDiameter, "hub-outer-diameter", "Hub Outer Diameter"},
    {kHubInnerDiameter, "hub-inner-diameter", "Hub Inner Diameter"},
};
// Checked while compiling: a row put where its index is lower than that of the row before it stops
// the build. This backs the promise that AllSettingKinds gives the kinds in the order of
// kSettingCodeNames.
static_assert(std::ranges::is_sorted(kKinds, {}, &SettingKind::index));

}  // namespace

// The span points into the constant array, so it stays valid for the whole run and callers need
// not copy it.
std::span<const SettingKind> AllSettingKinds() { return kKinds; }

// The lambda runs once, during dynamic initialisation. A static initialiser in another source file
// may run earlier and must not count on these names being there yet.
decltype(kSettingCodeNames) kSettingCodeNames = [] {
    // The table is declared const, so it is built in a local copy of the same type without the
    // const and then returned whole.
    std::remove_const_t<decltype(kSettingCodeNames)> names;
    // Every slot gets a string first, so that an index without a row in kKinds reads as an empty
    // name rather than an unset one.
    names.fill(CFSTR(""));
    // The slot is chosen by the setting's index, not by the position of the row. at() checks the
    // range: an index beyond the table throws during start-up, where nothing can catch it, and
    // ends the program instead of writing past the array.
    for (const SettingKind& kind : kKinds) names.at(kind.index) = CFStringGetConstant(kind.codeName);
    return names;
}();

// An empty list gives an empty text, so callers that build a sentence around the names should
// check for that first.
std::string QuotedCodeNames(std::span<const SettingIndex> settings) {
    std::string text;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        // Picks what goes before each name. With three settings, i = 0 adds nothing, i = 1 adds a
        // comma since 2 is not 3, and i = 2 adds " and ", giving "a", "b" and "c". The test for
        // the first name must come first: with a single setting, i + 1 equals the size at once,
        // and the text would otherwise begin with " and ".
        const char* before = i == 0 ? "" : i + 1 == settings.size() ? " and " : ", ";
        text.append(before).append("\"").append(settings[i].CodeName().ToUTF8()).append("\"");
    }
    return text;
}
