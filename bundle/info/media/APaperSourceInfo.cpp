/*
 * Reads, lists and changes the paper source, works out the range of paper sizes that the sources
 * take, and handles the two roll paper switches. Sources are chosen either as objects or by code;
 * a code is first looked up among the valid sources and then takes the same path as an object.
 * RefreshPaperSource stands apart: it renews the data of the current source without choosing
 * another.
 */
#include "info/media/APaperSourceInfo.h"

#include <cmath>

namespace {

bool RangesDiffer(const PaperSizeRange& a, const PaperSizeRange& b) {
    constexpr double kTolerance = 0.0001;
    // One limit that is off is enough. A difference of 0.00005 counts as equal, one of 0.0002 does
    // not.
    const auto differs = [&](double PMRect::*limit) { return std::abs(a.*limit - b.*limit) >= kTolerance; };
    return differs(&PMRect::top) || differs(&PMRect::left) || differs(&PMRect::bottom) || differs(&PMRect::right);
}

}  // namespace

bool APaperSourceInfo::PaperSourcesSupported() const {
    std::vector<APaperSourceUnique> sources;
    GetPaperSourceList(&sources);
    // A single source is no choice, and neither are several while the setting is not enabled.
    return sources.size() > 1 && IsSettingEnabled(Setting::kPaperSource);
}

void APaperSourceInfo::GetPaperSource(APaperSourceUnique* outSource) const {
    GetValueInto(Setting::kPaperSource, outSource, "invalid paper source object.");
}

void APaperSourceInfo::GetPaperSourceList(std::vector<APaperSourceUnique>* outSources) const {
    GetListInto(Setting::kPaperSource, outSources, "invalid paper source vector.",
                "No Job Settings object in APaperSourceInfo::GetPaperSourceList");
}

void APaperSourceInfo::GetPaperSourceValuePick(ValuePick<APaperSourceUnique>* outPick) const {
    // The pick must come in empty; when there is no choice to offer, it is still empty afterwards.
    RequireArgument(outPick && outPick->values.empty(), "invalid paper source ValuePick.");
    PassingAQVExceptions("unknown exception.", [&] {
        if (PaperSourcesSupported()) AppendPick(Setting::kPaperSource, *outPick);
    });
}

void APaperSourceInfo::GetInvalidPaperSourceList(std::vector<APaperSourceUnique>* outSources) const {
    RequireArgument(outSources != nullptr, "invalid paper source vector.");
    AppendValues(Lookup(Setting::kPaperSource).GetInvalidValues(), *outSources);
}

PaperSizeRange APaperSourceInfo::GetSupportedPaperSizeRange() const {
    std::vector<APaperSourceUnique> sources;
    GetPaperSourceList(&sources);
    // Without sources the range is value-initialized, and front() below would have nothing to
    // refer to.
    if (sources.empty()) return {};

    PaperSizeRange overall = sources.front().GetSupportedPaperSizes();
    for (const APaperSourceUnique& source : sources) {
        const PaperSizeRange& range = source.GetSupportedPaperSizes();
        // Both limits must fit before either is taken, so that the pair stays one source's own.
        // From top 100 and left 200, a source with 90 and 150 takes over, but one with 90 and 250
        // does not.
        if (range.top <= overall.top && range.left <= overall.left) {
            overall.top = range.top;
            overall.left = range.left;
        }
        // The same rule for the largest size, judged apart from the smallest, so the two may come
        // from different sources.
        if (range.bottom >= overall.bottom && range.right >= overall.right) {
            overall.bottom = range.bottom;
            overall.right = range.right;
        }
    }
    return overall;
}

void APaperSourceInfo::SetPaperSource(const APaperSourceUnique& source, AValidationDecider& decider) {
    Change(Setting::kPaperSource, source, decider);
}

void APaperSourceInfo::SetPaperSource(const AQVString& code, AValidationDecider& decider) {
    if (const auto source = FindValid(Setting::kPaperSource, code)) SetPaperSource(*source, decider);
}

void APaperSourceInfo::RefreshPaperSource() {
    ASetting* setting = GetJobSettings()->SettingFromCodeName(Setting::kPaperSource.CodeName());
    // Tested before ValueOf, so that a job without the setting, or with no source chosen yet, is
    // left alone.
    if (!setting || setting->GetValue().IsEmpty()) return;
    const APaperSourceUnique current = ValueOf(Setting::kPaperSource);
    const auto listed = FindValid(Setting::kPaperSource, current.GetCodeString());
    // The code finds the printer's own copy of the current source. If the code is not valid now,
    // or the ranges agree, nothing is written.
    if (listed && RangesDiffer(listed->GetSupportedPaperSizes(), current.GetSupportedPaperSizes())) {
        // Set on the setting itself and not through Change, so no decider is asked: the source
        // keeps its code.
        setting->SetValue(AVariant(*listed), false, false);
    }
}

void APaperSourceInfo::GetPaperSourceConstraintMessages(AMessageList& messages) const {
    // No value is named here; the overload below asks about the source with a given code.
    GetConstraintMessages(Setting::kPaperSource, {}, messages);
}

void APaperSourceInfo::GetPaperSourceConstraintMessages(const AQVString& code, AMessageList& messages) const {
    GetMessagesByCode(Setting::kPaperSource, code, messages);
}

bool APaperSourceInfo::GetDisableAutoCutter() const {
    return Read(Setting::kDisableAutoCutter, "No job settings object in APaperSourceInfo::GetDisableAutoCutter");
}

void APaperSourceInfo::SetDisableAutoCutter(bool isDisabled) {
    RequireJobSettings("No job settings object in APaperSourceInfo::SetDisableAutoCutter");
    // No decider is passed, and the result of the change is not handed on.
    Change(Setting::kDisableAutoCutter, isDisabled);
}

void APaperSourceInfo::GetDisableAutoCutterEnablingMessages(AMessageList& messages) const {
    GetEnablingMessages(Setting::kDisableAutoCutter, messages);
}

bool APaperSourceInfo::GetRemoveTopBottomBlankAreas() const {
    return Read(Setting::kRemoveBlankAreas, "No job settings object in APaperSourceInfo::GetRemoveTopBottomBlankAreas");
}

void APaperSourceInfo::SetRemoveTopBottomBlankAreas(bool isOn) {
    RequireJobSettings("No job settings object in APaperSourceInfo::SetRemoveTopBottomBlankAreas");
    Change(Setting::kRemoveBlankAreas, isOn);
}

void APaperSourceInfo::GetRemoveTopBottomBlankAreasEnablingMessages(AMessageList& messages) const {
    GetEnablingMessages(Setting::kRemoveBlankAreas, messages);
}
