/*
 * Holds the help texts as one constant table that pairs the name of a setting, a choice or a panel
 * with the sentence shown for it. Sentences that several rows need are named constants at the top;
 * a sentence that one row uses stands in the row itself. The rows of the image panels also carry a
 * flag that lets their text go on to mention the selection. Callers get a read-only view of the
 * table, and nothing is built or copied when they ask for it.
 */
#include "plugin/HelpTagTable.h"

namespace {

// Seven quality rows share this sentence, from "Quality.High Speed Draft" to "Quality.Everyday". A
// new wording has to suit all of them, the ink-saving one included; a row that needs its own
// wording needs its own text.
constexpr char kFastest[] = "This option prints your document as fast as possible, but at a lower quality.";
// Used by "Quality.everyday", and by both spellings of the step between fast and normal, which
// stand further down the table, away from the other quality rows.
constexpr char kGoodAndFast[] = "This option prints your document with good quality and good speed.";
constexpr char kNormal[] =
    "This option prints sharp text and smooth colors at a moderate speed, and suits most documents.";
constexpr char kHighestResolution[] =
    "This option prints at the printer's highest resolution, which takes the most time and disk space.";
constexpr char kBest[] = "This option prints your document with high quality, but more slowly and with more ink.";
constexpr char kPrinterDecides[] = "This option prints with the quality that is set on the printer itself.";
constexpr char kBlackInk[] = "This option prints with black ink only, and uses none of the color inks.";
// Three names of the automatic tray choice lead here: "Autoselect", "Autoselect2" and "Automatic".
// The last is not "Quality.Automatic", which has a sentence of its own about the media type.
constexpr char kAutomaticSource[] =
    "This option lets the printer take the media from whichever tray holds the right size and type.";
// This text and the five after it describe a panel, not a single option. Each serves two rows, one
// under the panel's title and one under a controller's name, so the constant keeps the two from
// drifting apart.
constexpr char kDigitalFlash[] = "This panel allows you to adjust the amount of digital flash applied to your images.";
constexpr char kContrast[] =
    "This panel allows you to adjust the amount of contrast enhancement applied to your images.";
constexpr char kSharpness[] = "This panel allows you to adjust the amount of sharpening applied to your images.";
constexpr char kSmoothing[] = "This panel allows you to adjust the amount of smoothing applied to your images.";
constexpr char kFocivia[] =
    "This panel allows you to adjust whether the Focivia enhancement is applied to your images.";
constexpr char kRedEye[] = "This panel allows you to adjust whether red-eye removal is applied to photographs.";

// Names the third value of a row, which would otherwise be a bare true. A row that leaves it out
// gets the false that HelpTagRow sets by default. Only the twelve rows of the image panels set it.
constexpr bool kMarksSelection = true;

// The names are keys, not display text, and must keep their exact spelling. Case counts:
// "Quality.Everyday" has the sentence for the fastest printing, and "Quality.everyday" the one for
// good quality and good speed. Spaces count too, which is why "Quality.FastDraft" and
// "Quality.Fast Draft" both have a row. The prefixes keep like-named choices of different settings
// apart: "Off" is about overlapping colors, "ge.Off" belongs with the gloss enhancer rows. No name
// occurs twice, and a new row should keep it so.
constexpr HelpTagRow kRows[] = {
    {"Quality.High Speed Draft", kFastest},
    {"Quality.FastDraft", kFastest},
    {"Quality.Fast Draft", kFastest},
    {"Quality.ink-saver", kFastest},
    {"Quality.Draft", kFastest},
    {"Quality.Fast", kFastest},
    {"Quality.Everyday", kFastest},
    {"Quality.everyday", kGoodAndFast},
    {"Quality.Normal", kNormal},
    {"Quality.600 dpi", kNormal},
    {"Quality.photo", kHighestResolution},
    {"Quality.Best", kBest},
    {"Quality.Quickdot 1200", kBest},
    {"Quality.Use printer default", kPrinterDecides},
    {"Quality.Use Print Quality Selector", kPrinterDecides},
    {"Quality.Automatic", "This option chooses the quality that suits the selected media type."},
    {"Quality.Maximum dpi", kHighestResolution},
    {"black-only", kBlackInk},
    {"color-only", "This option prints with the color inks only, and mixes black from them."},
    {"chromafit", "This option lets the printer driver match the colors to the selected media type."},
    {"grayscale", "This option prints the colors of your document as shades of gray."},
    {"black-and-white", "This option prints in solid black and white, without shades of gray."},
    {"true-black", kBlackInk},
    {"colorsync", "This option matches the printed colors to those on your screen, using a color profile."},
    {"application-managed", "This option leaves color matching to your application, and prints its colors unchanged."},
    {"AdobeRGB",
     "This option suits images that were prepared in this wide RGB color space, and keeps their saturated colors."},
    {"Digital Flash", kDigitalFlash, kMarksSelection},
    {"Contrast Enhancement", kContrast, kMarksSelection},
    {"Sharpness", kSharpness, kMarksSelection},
    {"Smoothing", kSmoothing, kMarksSelection},
    {"Focivia", kFocivia, kMarksSelection},
    {"Red Eye Removal", kRedEye, kMarksSelection},
    {"ADigitalFlashControllerPde", kDigitalFlash, kMarksSelection},
    {"AContrastEnhanceControllerPde", kContrast, kMarksSelection},
    {"ASharpnessControllerPde", kSharpness, kMarksSelection},
    {"ASmoothingControllerPde", kSmoothing, kMarksSelection},
    {"AFociviaController", kFocivia, kMarksSelection},
    {"ARedEyeController", kRedEye, kMarksSelection},
    {"Autoselect", kAutomaticSource},
    {"Autoselect2", kAutomaticSource},
    {"Automatic", kAutomaticSource},
    {"ManualFeed", "This option makes the printer wait for you to load the media by hand."},
    {"RearManualFeed", "This option takes the media from the slot at the back, which keeps thick media flat."},
    {"Roll", "This option prints on the roll that is loaded in the printer."},
    {"UpperThenLower", "This option takes the media from the upper tray, and from the lower tray when that is empty."},
    {"LowerThenUpper", "This option takes the media from the lower tray, and from the upper tray when that is empty."},
    {"Quality.FastNormal", kGoodAndFast},
    {"Quality.Fast Normal", kGoodAndFast},
    {"Maximum", "This option overlaps neighboring colors the most, so that no gaps show between them."},
    {"Normal-Edge", "This option overlaps neighboring colors moderately, and suits most documents."},
    {"Light-Edge", "This option overlaps neighboring colors slightly, which keeps fine edges crisp."},
    {"Off", "This option does not overlap neighboring colors, so thin gaps may show between them."},
    {"Automatic-Compression",
     "This option lets the printer driver choose how much to compress the images that it sends."},
    {"Best-Quality-Compression", "This option compresses images without losing detail, so they take longer to send."},
    {"Maximum-Compression", "This option compresses images the most, so they are sent sooner but may lose detail."},
    {"ge.Off", ""},
    {"ge.ThriftMode", "This option applies the gloss enhancer only where there is ink, and so uses less of it."},
    {"ge.Whole Page", "This option applies the gloss enhancer to the whole page, for an even finish."},
    {"Standard", "This option prints on a page of the selected size, inside the printer's margins."},
    {"Oversize", "This option adds the margins around the selected size, so that all of your page is printed."},
    {"Clip Contents by Margins",
     "This option keeps your page at its full size, and leaves out what falls in the printer's margins."},
    {"color_sync_ht", "This option has the system match the colors, using the profile of the selected media type."},
    {"color_adobe_ht",
     "This option treats the colors of your document as wide-gamut RGB, as many cameras record them."},
    {"grayscale_full_set_ht", "This option mixes shades of gray from all the inks, for the smoothest gradations."},
    {"grayscale_neutral_set_ht",
     "This option prints with the gray and black inks only, for grays without a color cast."},
    {"simple_quality_preset_ht", "This option lets you choose between speed and quality with a single setting."},
    {"advanced_quality_preset_ht", "This option lets you adjust each of the print quality settings yourself."},
};

}  // namespace

// The span takes its length from the array, so a row added above is included without a count to
// maintain. Rows and texts have static storage, so the view and its pointers stay valid as long as
// the module is loaded.
std::span<const HelpTagRow> GetHelpTagTable() { return kRows; }
