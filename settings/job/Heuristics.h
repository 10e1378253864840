// Knowledge about values that a printer model's rules do not spell out.
#pragma once

#include <memory>
#include <vector>

#include "values/Variant.h"

// Narrows the values that are valid. A solution search lists those that had a say in it.
class IJSGVVHeuristic {
public:
    virtual ~IJSGVVHeuristic() = default;

    virtual AQVString GetName() const = 0;
};

using AHeuristicsList = std::vector<std::shared_ptr<const IJSGVVHeuristic>>;

// Keeps paper sources and the paper sizes that they cannot take apart.
inline constexpr char kPaperSourceHeuristicName[] = "AJSGetValidValuesPaperSourceHeuristic";

// Turns a value that came from a ticket into one that the setting knows.
class IReadFromJobTicketHeuristic {
public:
    virtual ~IReadFromJobTicketHeuristic() = default;

    virtual void Apply(AVariant& value) const = 0;
};

using ATicketHeuristicsList = std::vector<std::shared_ptr<const IReadFromJobTicketHeuristic>>;
