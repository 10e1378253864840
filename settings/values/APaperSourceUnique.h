// A tray, feeder or roll, with the sizes that it takes and what to tell the user about one that it does not.
#pragma once

#include "values/APaperSizeUnique.h"

// In points: top and left are the least height and width, bottom and right the greatest.
using PaperSizeRange = PMRect;

// As a dictionary it adds "size-range", "custom-sizes", "always-selectable", "tray", "alert-title", "alert-body" and
// "alert-placeholder".
class APaperSourceUnique : public ATorvelValueTypeUnique {
public:
    APaperSourceUnique() = default;
    explicit APaperSourceUnique(const ADictionary& dictionary);

    const PaperSizeRange& GetSupportedPaperSizes() const { return fSizeRange; }
    bool SupportsCustomPaperSizes() const { return fCustomSizes; }
    // Whether the size lies in the range, give or take a point, and is no custom size unless the source takes those.
    bool SupportsPaperSize(const APaperSizeUnique& size) const;

    // What the printer calls the tray in its status answers.
    const AQVString& GetTrayName() const { return fTrayName; }

    // True for a source that is offered whatever the paper size, and explains a size that it cannot take in an alert.
    bool GetMediaSizesValidationIgnore() const { return fAlwaysSelectable; }
    const AQVString& GetMediaSizeAlertTitle() const { return fAlertTitle; }
    const AQVString& GetMediaSizeAlertBody() const { return fAlertBody; }
    const AQVString& GetMediaSizeAlertTrayNamePlaceholder() const { return fAlertPlaceholder; }

    ADictionary GetDictionary() const override;

    bool operator==(const APaperSourceUnique& other) const { return GetCodeString() == other.GetCodeString(); }

private:
    PaperSizeRange fSizeRange;
    bool fCustomSizes = false;
    bool fAlwaysSelectable = false;
    AQVString fTrayName;
    AQVString fAlertTitle;
    AQVString fAlertBody;
    AQVString fAlertPlaceholder;
};
