/*
 * Holds the texts that setting values share, converts them to and from a dictionary, and defines
 * the constants for colour and greyscale modes. Derived records build on both halves: their
 * constructors start from the dictionary constructor here, and their GetDictionary adds entries to
 * the result of this one.
 */
#include "values/ATorvelValueTypeUnique.h"

#include <tuple>

ATorvelValueTypeUnique::ATorvelValueTypeUnique(AQVString userString, AQVString codeString, AQVString id)
    : fUserString(std::move(userString)), fCodeString(std::move(codeString)), fID(std::move(id)) {}

ATorvelValueTypeUnique::ATorvelValueTypeUnique(const ADictionary& dictionary) {
    dictionary.GetData("code", &fCodeString);
    ReadOptional(dictionary, "name", &fUserString);
    ReadOptional(dictionary, "id", &fID);
}

ATorvelValueTypeUnique::~ATorvelValueTypeUnique() = default;

ADictionary ATorvelValueTypeUnique::GetDictionary() const {
    ADictionary dictionary;
    // Written even when empty, because the constructor cannot read a dictionary back without it.
    dictionary.SetData("code", fCodeString);
    WriteUnlessEmpty(dictionary, "name", fUserString);
    WriteUnlessEmpty(dictionary, "id", fID);
    return dictionary;
}

bool ATorvelValueTypeUnique::operator<(const ATorvelValueTypeUnique& other) const {
    // The code string breaks ties, so that values shown under the same name still have a fixed
    // order.
    return std::tie(fUserString, fCodeString) < std::tie(other.fUserString, other.fCodeString);
}

void ATorvelValueTypeUnique::WriteUnlessEmpty(ADictionary& dictionary, const AQVString& key, const AQVString& text) {
    if (!text.IsEmpty()) dictionary.SetData(key, text);
}

const AEnumeratedValueType<ColorOptions> kColorOption0{ColorOptions{0}}, kColorOption1{ColorOptions{1}},
    kColorOption2{ColorOptions{2}}, kColorOption3{ColorOptions{3}}, kColorOption4{ColorOptions{4}},
    kColorOption5{ColorOptions{5}}, kColorOption6{ColorOptions{6}};

// These carry code strings as well, so they match another value by number or by code.
const AEnumeratedValueType<GrayscaleQuality> kGrayscaleHighQuality{kGrayHighQuality, "High Quality", "high-quality"},
    kGrayscaleBlackOnly{kGrayBlackOnly, "Black Print Cartridge Only", "black-only"},
    kGrayscalePhotocopyFax{kGrayPhotocopyFax, "Optimize for Photocopy or Fax", "photocopy-fax"};
