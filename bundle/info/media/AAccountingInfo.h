// The account that the job is charged to.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

class AAccountingInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    bool AccountIdSupported() const;
    // Empty when there is none.
    AQVString GetAccountId() const;
    void SetAccountId(const AQVString& id);
};
