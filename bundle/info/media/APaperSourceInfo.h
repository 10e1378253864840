// The paper source, and the two switches of roll paper.
#pragma once

#include "info/core/ATorvelPdeInfo.h"

class APaperSourceInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    // Whether there is a choice to offer.
    bool PaperSourcesSupported() const;
    void GetPaperSource(APaperSourceUnique* outSource) const;
    void GetPaperSourceList(std::vector<APaperSourceUnique>* outSources) const;
    // Leaves the pick alone when there is no choice to offer.
    void GetPaperSourceValuePick(ValuePick<APaperSourceUnique>* outPick) const;
    // Appends.
    void GetInvalidPaperSourceList(std::vector<APaperSourceUnique>* outSources) const;

    // A smallest and a largest size, each of them one source's own.
    PaperSizeRange GetSupportedPaperSizeRange() const;

    void SetPaperSource(const APaperSourceUnique& source, AValidationDecider& decider);
    // Does nothing unless a source with this code is valid now.
    void SetPaperSource(const AQVString& code, AValidationDecider& decider);
    // Replaces a current source whose size range is out of date by the printer's own.
    void RefreshPaperSource();

    void GetPaperSourceConstraintMessages(AMessageList& messages) const;
    void GetPaperSourceConstraintMessages(const AQVString& code, AMessageList& messages) const;

    // The switches change as any setting does: a rule may name them.
    bool GetDisableAutoCutter() const;
    void SetDisableAutoCutter(bool isDisabled);
    void GetDisableAutoCutterEnablingMessages(AMessageList& messages) const;

    bool GetRemoveTopBottomBlankAreas() const;
    void SetRemoveTopBottomBlankAreas(bool isOn);
    void GetRemoveTopBottomBlankAreasEnablingMessages(AMessageList& messages) const;
};
