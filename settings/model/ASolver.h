// The questions that a model's rules answer about one job. It works on a copy of the job's values.
#pragma once

#include "job/Solution.h"
#include "model/ARuleSearch.h"
#include "support/Exceptions.h"

class ASolver {
public:
    // One choice and one weight for each setting of the model, which must outlive the solver.
    ASolver(const APrinterModel& model, std::vector<AChoice> job, std::vector<UInt32> weights)
        : fModel(model), fJob(std::move(job)), fWeights(std::move(weights)) {}

    // Supposes that the setting has this value, and will not give way. Raises for a value of another type.
    void Suppose(size_t setting, const AVariant& value);
    // The same for each setting that the printer has.
    void Suppose(const ASolution& conditions);
    void Forbid(const ARule& combination) { fForbidden.push_back(combination); }

    // Holds every setting that comes from the print session at its value, as Suppose would.
    void HoldSessionSettings();

    Assignment GetAssignment() const;

    // Settings are kept in order of rank, then weight, for as long as a solution remains. The rest then take their
    // default, or else their first possible value. Raises ANoSolutionException.
    ASolution FindSolution() const;

    // The positions of the values that can hold if only lower-ranked settings give way; those that come from the print
    // session never do. A conflict that the setting has no part in, even through those, does not count.
    std::vector<size_t> FindValidValues(size_t setting) const;
    // Whether FindValidValues would list this value, without trying the others.
    bool IsValidValue(size_t setting, size_t value) const;

    AHeuristicsList FindHeuristicsAgainst(size_t setting) const;

private:
    ARuleSearch StartSearch() const;
    // Holds every setting that does not give way to `setting`.
    ARuleSearch StartSearchFor(size_t setting) const;
    std::vector<size_t> MovableSettingsFirmestFirst() const;

    const APrinterModel& fModel;
    std::vector<AChoice> fJob;
    std::vector<UInt32> fWeights;
    SettingSet fSupposed;
    std::vector<ARule> fForbidden;
};

class ANoSolutionException : public AQVNotFoundException {
public:
    explicit ANoSolutionException(long line) : AQVNotFoundException("No valid solution"), fLine(line) {}

    // Of a rule that stood in the way.
    long GetLine() const { return fLine; }

private:
    long fLine;
};
