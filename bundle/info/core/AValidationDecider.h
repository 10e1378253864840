// Decides whether a change may go ahead when other settings have to follow it.
#pragma once

#include "job/ASetting.h"

class AValidationDecider {
public:
    virtual ~AValidationDecider() = default;

    // Asked only when the solution is not empty.
    virtual bool Decide(const ASolution& solution) = 0;
};

class AValidationDeciderYes : public AValidationDecider {
public:
    bool Decide(const ASolution&) override { return true; }
};
