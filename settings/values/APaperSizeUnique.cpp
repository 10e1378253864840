/*
 * Builds paper sizes from a dictionary or a paper ticket and writes them back as a size with
 * margins. The dictionary holds no rectangles: the constructor works them out from width, height
 * and margins, and GetDictionary reverses that. With the origin at the page's corner, a margin
 * puts the paper's top or left below zero.
 */
#include "values/APaperSizeUnique.h"

#include <cmath>

#include "printing/PMTicketKeys.h"
#include "session/ATicket.h"
#include "support/Exceptions.h"

const APaperSizeUnique kCustomPaperSize("Custom", "custom");
const APaperSizeUnique kCustomBorderlessPaperSize("Custom Borderless", "custom-borderless");

APaperSizeUnique::APaperSizeUnique(const ADictionary& dictionary) : ATorvelValueTypeUnique(dictionary) {
    // A size is a pair of numbers, as a resolution is.
    PMResolution size;
    PMRect margins;
    ReadOptional(dictionary, "size", &size);
    ReadOptional(dictionary, "margins", &margins);
    const auto [width, height] = size;
    // A size of 612 by 792 with margins of 18 gives the paper top -18, left -18, bottom 774, right
    // 594, and the page 0, 0, 756, 576.
    fPaperRect = {-margins.top, -margins.left, height - margins.top, width - margins.left};
    fPageRect = {0, 0, fPaperRect.bottom - margins.bottom, fPaperRect.right - margins.right};
}

APaperSizeUnique::APaperSizeUnique(const ATicket& paperInfo) {
    const ATicketImpl& ticket = paperInfo.GetImpl();
    CFStringRef name = nullptr;
    ticket.Get(AQVString::Retain(kPMPaperNameKey), &name);
    ticket.Get(AQVString::Retain(kPMPageRectKey), &fPageRect);
    ticket.Get(AQVString::Retain(kPMPaperRectKey), &fPaperRect);
    SetUserString(AQVString::Retain(name));
    // The one name in the ticket serves as both texts, until AsCustom replaces them for a custom
    // size.
    SetCodeString(GetUserString());

    Boolean isCustom = false;
    // The flag is optional: a failure here is dropped and the size stays an ordinary one, whereas
    // the lookups above let theirs through.
    Discarding<AQVException>([&] { ticket.Get(AQVString::Retain(kPMIsCustomPaperKey), &isCustom); });
    // This has to come after the rectangles are read, because AsCustom compares them and carries
    // them over.
    if (isCustom) *this = AsCustom();
}

void APaperSizeUnique::SetRects(const PMRect& page, const PMRect& paper) {
    fPageRect = page;
    fPaperRect = paper;
}

PMRect APaperSizeUnique::GetPaperSizeMargins() const {
    return {fPageRect.top - fPaperRect.top, fPageRect.left - fPaperRect.left, fPaperRect.bottom - fPageRect.bottom,
            fPaperRect.right - fPageRect.right};
}

bool APaperSizeUnique::IsCustom() const { return *this == kCustomPaperSize || *this == kCustomBorderlessPaperSize; }

APaperSizeUnique APaperSizeUnique::AsCustom() const {
    // The texts come from the constant, so the name and ID of the original are lost and only its
    // rectangles survive.
    APaperSizeUnique custom = fPageRect == fPaperRect ? kCustomBorderlessPaperSize : kCustomPaperSize;
    custom.SetRects(fPageRect, fPaperRect);
    return custom;
}

bool APaperSizeUnique::EqualPMRect(const PMRect& a, const PMRect& b, double tolerance) {
    // The limit itself counts as near: with a tolerance of 1, edges at 594 and 595 match, but 594
    // and 595.5 do not.
    const auto near = [&](double PMRect::*edge) { return std::abs(a.*edge - b.*edge) <= tolerance; };
    return near(&PMRect::top) && near(&PMRect::left) && near(&PMRect::bottom) && near(&PMRect::right);
}

ADictionary APaperSizeUnique::GetDictionary() const {
    ADictionary dictionary = ATorvelValueTypeUnique::GetDictionary();
    dictionary.SetData("size", PMResolution{GetWidth(), GetHeight()});
    dictionary.SetData("margins", GetPaperSizeMargins());
    return dictionary;
}
