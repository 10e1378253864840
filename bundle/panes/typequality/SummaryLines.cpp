/*
 * Builds the title and value pairs of the summary; each function here words its value and hands it
 * to AppendSummaryLine with both arrays.
 */
#include "panes/typequality/SummaryLines.h"

#include <cmath>

#include "info/media/APrintQualityInfo.h"
#include "plugin/Texts.h"

namespace {

// Formatted as a real, since a model's resolution need not fit an integer.
AQVString WholeDotsPerInch(const PMResolution& resolution) { return Formatted("%.0f", std::trunc(resolution.hRes)); }

}  // namespace

void AppendValueLine(CFMutableArrayRef titles, CFMutableArrayRef values, const char* title,
                     const ATorvelValueTypeUnique& value) {
    AppendSummaryLine(titles, values, title, Localized(value.GetUserString()));
}

void AppendSwitchLine(CFMutableArrayRef titles, CFMutableArrayRef values, const char* title, bool isOn) {
    AppendSummaryLine(titles, values, title, Localized(isOn ? "On" : "Off"));
}

void AppendResolutionLines(CFMutableArrayRef titles, CFMutableArrayRef values, const APrintQualityInfo& info) {
    // The availability of this one setting decides about all three lines, those for colour
    // included.
    if (!info.IsSettingAvailable(Setting::kBlackRenderResolution)) return;

    PMResolution black{}, color{};
    AQVString output;
    info.GetBlackRenderResolution(black);
    info.GetColorInputResolution(color);
    info.GetColorOutput(output);

    // Only the horizontal resolution is shown, cut to whole dots before it is formatted: 299.9
    // gives 299, where "%.0f" alone would round to 300.
    AppendSummaryLine(titles, values, "Black render dpi", WholeDotsPerInch(black));
    AppendSummaryLine(titles, values, "Color input dpi", WholeDotsPerInch(color));
    // An empty colour output is reported as "Automatic".
    AppendSummaryLine(titles, values, "Color output", Localized(output.IsEmpty() ? "Automatic" : output));
}
