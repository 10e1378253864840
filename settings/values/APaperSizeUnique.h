// A paper size: the printable page and, around it, the paper. Both are in points from the page's top left corner.
#pragma once

#include "values/ATorvelValueTypeUnique.h"

class ATicket;

// As a dictionary it adds "size" (width, height) and "margins" (top, left, bottom, right).
class APaperSizeUnique : public ATorvelValueTypeUnique {
public:
    APaperSizeUnique() = default;
    APaperSizeUnique(const AQVString& userString, const AQVString& codeString)
        : ATorvelValueTypeUnique(userString, codeString) {}
    explicit APaperSizeUnique(const ADictionary& dictionary);
    // From a paper-information ticket; raises AQVException when that is empty or incomplete.
    explicit APaperSizeUnique(const ATicket& paperInfo);

    const PMRect& GetPageRect() const { return fPageRect; }
    const PMRect& GetPaperRect() const { return fPaperRect; }
    void SetRects(const PMRect& page, const PMRect& paper);

    double GetWidth() const { return fPaperRect.right - fPaperRect.left; }
    double GetHeight() const { return fPaperRect.bottom - fPaperRect.top; }
    PMRect GetPaperSizeMargins() const;

    // A custom size equals kCustomPaperSize, or kCustomBorderlessPaperSize when it has no margins.
    bool IsCustom() const;
    APaperSizeUnique AsCustom() const;

    static bool EqualPMRect(const PMRect& a, const PMRect& b, double tolerance);

    ADictionary GetDictionary() const override;

    bool operator==(const APaperSizeUnique& other) const { return GetCodeString() == other.GetCodeString(); }

private:
    PMRect fPageRect;
    PMRect fPaperRect;
};

// Their code strings are "custom" and "custom-borderless".
extern const APaperSizeUnique kCustomPaperSize;
extern const APaperSizeUnique kCustomBorderlessPaperSize;
