#include "info/core/NeededSettings.h"

#include <optional>
#include <string_view>

#include "foundation/CFString.h"
#include "info/core/ATorvelPdeInfo.h"

namespace {

using namespace Setting;

// Those that the page format sets, and those that every sync writes to the ticket.
constexpr SettingIndex kSessionSettings[] = {kDialogIsOpen,        kMediaSize,       kPaperSize,
                                             kBorderlessPaperSize, kPageOrientation, kPaperSizeMismatch,
                                             kMediaType,           kColorMode,       kColorProfile};

struct NeededSetting {
    SettingIndex setting;
    // Needed only while this one is available: the summary passes over the resolutions when the first is hidden, and
    // the colour popup reads the pens' submenu switch only for pens that can be chosen.
    std::optional<SettingIndex> whileAvailable = std::nullopt;
};

struct PaneNeeds {
    std::string_view kind;
    std::vector<NeededSetting> settings;
};

// Found by leaving each setting of the shipped models out in turn: without any of these, the pane fails to start,
// to summarise or to sync. The pane's own switch is not here: a pane whose switch is missing is simply not offered.
const PaneNeeds kPanes[] = {
    {"com.qel.print.pde.TorvelTypeAndQuality",
     {{kMediaCategories},
      {kPaperSource},
      {kPrintQuality},
      {kOptimization},
      {kInstalledPens},
      {kPensSubmenu, kInstalledPens},
      {kDisableAutoCutter},
      {kRemoveBlankAreas},
      {kAutoMediaWidthSensor},
      {kBlackRenderResolution},
      {kColorInputResolution, kBlackRenderResolution},
      {kColorOutput, kBlackRenderResolution}}},
    {"com.qel.print.pde.TorvelDiscPrinting",
     {{kOuterDiameter}, {kInnerDiameter}, {kHubOuterDiameter}, {kHubInnerDiameter}, {kPrintOnHub}}},
};

}  // namespace

std::span<const SettingIndex> GetSessionSettings() { return kSessionSettings; }

std::vector<SettingIndex> FindMissingSettings(CFStringRef paneKind, const ATorvelPdeInfo& info) {
    const std::string kind = CFStringGetUTF8(paneKind);
    std::vector<SettingIndex> missing;
    for (const PaneNeeds& pane : kPanes) {
        if (pane.kind != kind) continue;
        for (const auto& [setting, whileAvailable] : pane.settings) {
            if (whileAvailable && !info.IsSettingOffered(*whileAvailable)) continue;
            if (!info.HasSetting(setting)) missing.push_back(setting);
        }
    }
    return missing;
}
