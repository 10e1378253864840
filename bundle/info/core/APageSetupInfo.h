// What the tickets say about the page, and the paper-size settings that follow from it.
#pragma once

#include "info/core/ATorvelPdeInfo.h"
#include "printing/PMTicketKeys.h"
#include "session/APrintSession.h"

// Orientations are numbered as PMOrientation.
class APageSetupInfo : public ATorvelPdeInfo {
public:
    using ATorvelPdeInfo::ATorvelPdeInfo;

    // Once, when the dialog opens.
    void ReadPageFormat(const APrintSession* session);
    // Whenever the print settings may have changed.
    void ReadTicket(const ATorvelTicketUnique& printSettings);

    // The page format's paper, as matched against the printer's sizes.
    const APaperSizeUnique& GetTicketPaperSize() const { return fTicketPaperSize; }
    bool IsScaleToFit() const { return fPageToPaperMappingType == kPMPageToPaperMappingScaleToFit; }
    bool GetAllowScalingUp() const { return fAllowScalingUp; }
    double GetScaling() const { return fScaling; }
    UInt16 GetOrientation() const { return fOrientation; }
    UInt16 GetPrintSettingsOrientation() const { return fPrintSettingsOrientation; }
    // True when the tickets' paper cannot be printed on, and the default paper has taken its place.
    bool GetPaperSizeMismatch() const { return fPaperSizeMismatch; }
    // Says which paper was set aside for which, for the person; empty without a mismatch.
    AQVString DescribePaperSizeMismatch() const;

    void GetPaperSize(APaperSizeUnique* outPaperSize) const;
    void GetMediaSizeList(std::vector<APaperSizeUnique>* outSizes) const;

    bool AutoMediaWidthSensorSupported() const;
    // True when the setting is locked.
    bool IsAutoMediaWidthSensorEnabled() const;
    void GetAutoMediaWidthSensor(bool* outIsOn) const;
    void SetAutoMediaWidthSensor(bool isOn, AValidationDecider& decider);

private:
    static constexpr UInt16 kNoOrientation = 0xFFFF;

    void ReadPageFormatPaperSize(const APrintSession& session, APaperSizeUnique& outPaperSize);
    void ReadPaperInfo(const ATorvelTicketUnique& printSettings, APaperSizeUnique& paperSize);
    APaperSizeUnique ReadDestinationPaper(const ATorvelTicketUnique& printSettings, const APaperSizeUnique& pagePaper);
    void MatchPaperSize(SettingKey<APaperSizeUnique> key, APaperSizeUnique& paperSize) const;
    bool IsPaperSizeSupported(const APaperSizeUnique& paperSize) const;

    void ApplyPaperSize(const APaperSizeUnique& paperSize, SettingKey<APaperSizeUnique> key, UInt16 orientation,
                        bool solve);
    void ApplyDestinationPaper(const APaperSizeUnique& paperSize);
    void SolveForPaperSize(ASetting& setting, const APaperSizeUnique& paperSize);
    void SetPaperSizeMismatch(bool isMismatch);

    void ReadOrientation(const ATorvelTicketUnique& printSettings);
    UInt16 ReadPrintSettingsOrientation(const ATorvelTicketUnique& printSettings) const;
    void SetPrintSettingsOrientation(UInt16 orientation);

    bool fPaperSizeMismatch = false;
    // The paper that the last mismatch set aside.
    APaperSizeUnique fSetAsidePaper;
    APaperSizeUnique fTicketPaperSize;
    SInt32 fPageToPaperMappingType = kPMPageToPaperMappingNone;
    bool fAllowScalingUp = false;
    double fScaling = 1.0;
    UInt16 fOrientation = kPMPortrait;
    UInt16 fPrintSettingsOrientation = kPMPortrait;
};
