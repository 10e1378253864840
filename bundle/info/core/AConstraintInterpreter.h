// Puts into words what a change of one setting would do to the others, from a resource of the bundle.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

// The resource is a property list. Under "settings" it is keyed, in turn, by the changed setting, its new value, a
// setting that has to follow and that one's new value; "default" stands for any key. An empty message says nothing.
class AConstraintInterpreter {
public:
    // Reads nothing yet. The job settings and the bundle are not owned.
    AConstraintInterpreter(AJobSettings* jobSettings, CFBundleRef bundle, const AQVString& resourceName);
    virtual ~AConstraintInterpreter() = default;

    // Appends a message for each entry of the solution, then one for each paper-source heuristic.
    virtual void Interpret(const AQVString& codeName, const AVariant& value, const ASolution& solution,
                           const AHeuristicsList& heuristics, AMessageList& messages);

    // A missing file is an empty table; one without "settings" raises AQVException.
    virtual void Load();

private:
    void InterpretSolution(const AQVString& codeName, const AVariant& value, const ASolution& solution,
                           AMessageList& messages) const;
    void InterpretHeuristics(const AVariant& value, const AHeuristicsList& heuristics, AMessageList& messages) const;
    AQVString DescribePaperSourceHeuristic(const AVariant& value) const;

    bool fLoaded = false;
    AJobSettings* fJobSettings;
    CFBundleRef fBundle;
    AQVString fResourceName;
    ADictionary fSettings;
};
