// Setting values that carry texts, and those among them that also carry a number.
#pragma once

#include "support/ADictionary.h"
#include "values/Enumerations.h"

// The user string is shown (after localisation), the code string identifies the value among those of its setting, and
// the ID is what the printer calls it. As a dictionary: "name", "code" and "id".
class ATorvelValueTypeUnique {
public:
    ATorvelValueTypeUnique() = default;
    ATorvelValueTypeUnique(AQVString userString, AQVString codeString, AQVString id = {});
    // Raises AQVNotFoundException when the dictionary has no code string.
    explicit ATorvelValueTypeUnique(const ADictionary& dictionary);
    ATorvelValueTypeUnique(const ATorvelValueTypeUnique&) = default;
    ATorvelValueTypeUnique& operator=(const ATorvelValueTypeUnique&) = default;
    // Moves keep the lists of values that a refresh builds from retaining and releasing every text again.
    ATorvelValueTypeUnique(ATorvelValueTypeUnique&&) noexcept = default;
    ATorvelValueTypeUnique& operator=(ATorvelValueTypeUnique&&) noexcept = default;
    virtual ~ATorvelValueTypeUnique();

    const AQVString& GetUserString() const { return fUserString; }
    const AQVString& GetCodeString() const { return fCodeString; }
    const AQVString& GetID() const { return fID; }
    void SetUserString(const AQVString& text) { fUserString = text; }
    void SetCodeString(const AQVString& text) { fCodeString = text; }
    void SetID(const AQVString& id) { fID = id; }

    virtual ADictionary GetDictionary() const;

    // The order of a menu: by user string.
    bool operator<(const ATorvelValueTypeUnique& other) const;
    // The order that agrees with equality: by code string.
    bool IsLessThan(const ATorvelValueTypeUnique& other) const { return fCodeString < other.fCodeString; }

protected:
    // Reads an entry that may be missing, but raises AQVNotFoundException for one of another type.
    template <class T>
    static void ReadOptional(const ADictionary& dictionary, const AQVString& key, T* outValue) {
        if (dictionary.ContainsKey(key)) dictionary.GetData(key, outValue);
    }
    static void WriteUnlessEmpty(ADictionary& dictionary, const AQVString& key, const AQVString& text);

private:
    AQVString fUserString;
    AQVString fCodeString;
    AQVString fID;
};

// As a dictionary it adds "number".
template <class T>
class AEnumeratedValueType : public ATorvelValueTypeUnique {
public:
    AEnumeratedValueType() = default;
    explicit AEnumeratedValueType(T value, const AQVString& userString = {}, const AQVString& codeString = {})
        : ATorvelValueTypeUnique(userString, codeString), fValue(value) {}
    // Takes the texts alone; the number is 0.
    explicit AEnumeratedValueType(const ADictionary& dictionary) : ATorvelValueTypeUnique(dictionary) {}

    T GetValue() const { return fValue; }
    void SetValue(T value) { fValue = value; }

    bool operator==(const AEnumeratedValueType& other) const {
        return fValue == other.fValue || GetCodeString() == other.GetCodeString();
    }
    bool operator<(const AEnumeratedValueType& other) const { return fValue < other.fValue; }
    bool IsLessThan(const AEnumeratedValueType& other) const { return *this != other && *this < other; }

private:
    T fValue{};
};

// These have no texts, so they equal the model's colour values by number.
extern const AEnumeratedValueType<ColorOptions> kColorOption0, kColorOption1, kColorOption2, kColorOption3,
    kColorOption4, kColorOption5, kColorOption6;

extern const AEnumeratedValueType<GrayscaleQuality> kGrayscaleHighQuality, kGrayscaleBlackOnly, kGrayscalePhotocopyFax;
