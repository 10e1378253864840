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

    // The pens in force. Changes nothing, and remembers nothing.
    void GetPenCfg(APensValue* outPens) const;
    // The user's choice of pens, which alone is remembered for the next dialog, where it was kept.
    void SetPenCfg(const APensValue& pens, AValidationDecider& decider);
    // Does nothing unless pens with this code are valid now.
    void SetPenCfg(const AQVString& code, AValidationDecider& decider);
    // Appends those that are valid now.
    void GetPenCfgList(std::vector<APensValue>* outPens) const;
    // Appends those that would be valid now were the colour mode ColorSync: the pens that a choice under that mode can
    // set together with it.
    void GetPenCfgListWithColorSync(std::vector<APensValue>* outPens) const;
    // Replaces the list by every value of the installed pens that the printer lists, valid now or not.
    void GetListedPenCfgList(std::vector<APensValue>* outPens) const;
    // Replaces the list by all that the printer knows.
    void GetFullPenCfgList(std::vector<APensValue>* outPens) const;

    // For the job at the start of a dialog: puts the remembered pens back, as this printer lists them, where nothing
    // else of the job has to follow them, so that what the ticket holds is what opens. Pens that the printer does not
    // list or that would move another setting, and an entry that cannot be read, are passed over. Remembers nothing,
    // and does nothing while the user cannot choose the pens.
    void RestorePenCfg();

    // Whether the printer has pens that a pane can show, whatever the job allows now.
    bool ListsPens() const;

private:
    bool ArePensChoosable() const;
};
