// The decider of a change of media type: it asks the user before two-sided printing gives way, and about nothing else.
#pragma once

#include "info/core/AValidationDecider.h"

class AValidationDeciderPaperType : public AValidationDecider {
public:
    bool Decide(const ASolution& solution) override;
};
