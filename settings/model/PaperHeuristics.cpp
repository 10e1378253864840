/*
 * Expresses which paper sizes a source supports as ordinary rules, so the search needs no
 * knowledge of paper. AppendRules covers every pairing that a search could reach from the job,
 * while ObjectsTo tests just the job's own pair. The ticket heuristic is separate and settles how
 * a paper size matches the listed papers.
 */
#include "model/PaperHeuristics.h"

#include "model/APrinterModel.h"

namespace {

// By position. The job's own value stands in for the listed one that it equals, or follows the list.
template <class T>
std::vector<T> Candidates(const AValueList& list, const AChoice& current) {
    // With three listed values, a job value at position 1 gives three candidates. One outside the
    // list has position 3 and gives four, and list[3] is never read.
    const size_t count = std::max(list.GetCount(), current.position + 1);
    std::vector<T> candidates;
    candidates.reserve(count);
    for (size_t position = 0; position < count; ++position) {
        candidates.push_back(variant_cast<T>(position == current.position ? current.value : list[position]));
    }
    return candidates;
}

}  // namespace

void APaperSourceHeuristic::AppendRules(const std::vector<ASettingModel>& settings, const std::vector<AChoice>& job,
                                        std::vector<ARule>& rules) const {
    const auto sources = Candidates<APaperSourceUnique>(settings[fSourceSetting].values, job[fSourceSetting]);
    const auto sizes = Candidates<APaperSizeUnique>(settings[fSizeSetting].values, job[fSizeSetting]);
    for (size_t source = 0; source < sources.size(); ++source) {
        std::vector<size_t> refused;
        for (size_t size = 0; size < sizes.size(); ++size) {
            if (!sources[source].SupportsPaperSize(sizes[size])) refused.push_back(size);
        }
        // One rule covers a source: if source 1 refuses sizes 0 and 2, it pairs {1} with {0, 2}. A
        // source that takes every size adds none.
        if (!refused.empty()) rules.push_back({{{fSourceSetting, {source}}, {fSizeSetting, refused}}, fLine});
    }
}

bool APaperSourceHeuristic::ObjectsTo(size_t setting, const std::vector<AChoice>& job) const {
    // Only the source is objected to, so a question about the size setting gets false even when
    // the two do not match.
    return setting == fSourceSetting &&
           !variant_cast<APaperSourceUnique>(job[fSourceSetting].value)
                .SupportsPaperSize(variant_cast<APaperSizeUnique>(job[fSizeSetting].value));
}

void APaperSizeTicketHeuristic::Apply(AVariant& value) const {
    const auto size = variant_cast<APaperSizeUnique>(value);
    if (size.IsCustom()) return;
    const AChoice choice = fPapers.Locate(value);
    // A size that equals a listed paper is replaced by the listed value itself; any other becomes
    // a custom size.
    value = fPapers.Lists(choice) ? fPapers[choice.position] : AVariant(size.AsCustom());
}
