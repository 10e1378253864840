// Ink density, dry time, and the installed pens, which the user defaults carry from one dialog to the next.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

class APrintSession;

class AInkInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    // No ink setting comes from the print session.
    void InitFromPrintSession(const APrintSession*) {}

    void GetInkDensity(short* outDensity) const;
    void SetInkDensity(InkDensityLevel density, AValidationDecider& decider);

    void GetInkDryTime(short* outDryTime) const;
    int GetDefaultDryTime() const;
    // In ascending order.
    void GetDryTimeList(std::vector<int>* outDryTimes) const;
    void SetInkDryTime(int dryTime, AValidationDecider& decider);

    // Applies the remembered pens first, with whatever must follow them, and then remembers its answer.
    void GetPenCfg(APensValue* outPens);
    // Remembers pens that were kept.
    void SetPenCfg(const APensValue& pens, AValidationDecider& decider);
    // Does nothing unless pens with this code are valid now.
    void SetPenCfg(const AQVString& code, AValidationDecider& decider);
    // Appends those that are valid now.
    void GetPenCfgList(std::vector<APensValue>* outPens) const;
    // Replaces the list by all that the printer knows.
    void GetFullPenCfgList(std::vector<APensValue>* outPens) const;
};
