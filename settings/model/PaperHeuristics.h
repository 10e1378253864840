// What holds for paper sizes on every printer.
#pragma once

#include "job/Heuristics.h"
#include "model/ARule.h"
#include "model/AValueList.h"

struct ASettingModel;

// Keeps the sources of one setting apart from those sizes of another that they cannot take.
class APaperSourceHeuristic : public IJSGVVHeuristic {
public:
    APaperSourceHeuristic(size_t sourceSetting, size_t sizeSetting, long line)
        : fSourceSetting(sourceSetting), fSizeSetting(sizeSetting), fLine(line) {}

    AQVString GetName() const override { return kPaperSourceHeuristicName; }
    SettingSet GetSettings() const { return SettingSet().set(fSourceSetting).set(fSizeSetting); }

    // The rules depend on the job, since a custom size brings its own measures.
    void AppendRules(const std::vector<ASettingModel>& settings, const std::vector<AChoice>& job,
                     std::vector<ARule>& rules) const;

    // Whether `setting` holds a source that cannot take the job's size.
    bool ObjectsTo(size_t setting, const std::vector<AChoice>& job) const;

private:
    size_t fSourceSetting;
    size_t fSizeSetting;
    long fLine;
};

// Turns a size with a known name into the printer's own, and any other into a custom size of the same measures.
class APaperSizeTicketHeuristic : public IReadFromJobTicketHeuristic {
public:
    explicit APaperSizeTicketHeuristic(AValueList papers) : fPapers(std::move(papers)) {}

    void Apply(AVariant& value) const override;

private:
    AValueList fPapers;
};
