#include "support/Conversions.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "foundation/CFCollections.h"
#include "foundation/CFNumber.h"

namespace {

template <class Integer>
bool ReadInteger(CFTypeRef object, Integer* outValue) {
    SInt64 number = 0;
    if (!CFNumberGetValue(CFCast<CFNumberRef>(object), kCFNumberSInt64Type, &number)) return false;
    if (!std::in_range<Integer>(number)) return false;
    *outValue = static_cast<Integer>(number);
    return true;
}

CFRef<CFTypeRef> MakeReals(std::initializer_list<double> numbers) {
    const auto array = AdoptCF(CFArrayCreateMutable(nullptr, std::ssize(numbers), &kCFTypeArrayCallBacks));
    for (const double number : numbers) CFArrayAppendValue(array.Get(), ToCFType(number).Get());
    return array;
}

template <CFIndex kCount>
std::optional<std::array<double, kCount>> ReadReals(CFTypeRef object) {
    const auto array = CFCast<CFArrayRef>(object);
    if (CFArrayGetCount(array) != kCount) return std::nullopt;
    std::array<double, kCount> numbers{};
    for (CFIndex i = 0; i < kCount; ++i) {
        if (!FromCFType(CFArrayGetValueAtIndex(array, i), &numbers[i])) return std::nullopt;
    }
    return numbers;
}

}  // namespace

CFRef<CFTypeRef> ToCFType(bool value) { return CFRef<CFTypeRef>::Retain(CFBooleanFromBool(value)); }
CFRef<CFTypeRef> ToCFType(short value) { return CFNumberFromInteger(value); }
CFRef<CFTypeRef> ToCFType(unsigned short value) { return CFNumberFromInteger(value); }
CFRef<CFTypeRef> ToCFType(int value) { return CFNumberFromInteger(value); }
CFRef<CFTypeRef> ToCFType(long value) { return CFNumberFromInteger(value); }
CFRef<CFTypeRef> ToCFType(unsigned long value) { return CFNumberFromInteger(static_cast<SInt64>(value)); }
CFRef<CFTypeRef> ToCFType(double value) { return CFNumberFromReal(value); }
CFRef<CFTypeRef> ToCFType(const char* value) { return CFStringFromUTF8(value); }
CFRef<CFTypeRef> ToCFType(const std::string& value) { return CFStringFromUTF8(value); }
CFRef<CFTypeRef> ToCFType(const AQVString& value) { return CFRef<CFTypeRef>::Retain(value.GetCFString()); }
CFRef<CFTypeRef> ToCFType(const PMResolution& value) { return MakeReals({value.hRes, value.vRes}); }
CFRef<CFTypeRef> ToCFType(const PMRect& value) { return MakeReals({value.top, value.left, value.bottom, value.right}); }

bool FromCFType(CFTypeRef object, short* outValue) { return ReadInteger(object, outValue); }
bool FromCFType(CFTypeRef object, unsigned short* outValue) { return ReadInteger(object, outValue); }
bool FromCFType(CFTypeRef object, int* outValue) { return ReadInteger(object, outValue); }
bool FromCFType(CFTypeRef object, long* outValue) { return ReadInteger(object, outValue); }
bool FromCFType(CFTypeRef object, unsigned long* outValue) { return ReadInteger(object, outValue); }

bool FromCFType(CFTypeRef object, bool* outValue) {
    const auto boolean = CFCast<CFBooleanRef>(object);
    if (boolean) *outValue = CFBooleanGetValue(boolean);
    return boolean != nullptr;
}

bool FromCFType(CFTypeRef object, double* outValue) {
    double number = 0;
    if (!CFNumberGetValue(CFCast<CFNumberRef>(object), kCFNumberDoubleType, &number)) return false;
    if (!std::isfinite(number)) return false;
    *outValue = number;
    return true;
}

bool FromCFType(CFTypeRef object, std::string* outValue) {
    const auto string = CFCast<CFStringRef>(object);
    if (string) *outValue = CFStringGetUTF8(string);
    return string != nullptr;
}

bool FromCFType(CFTypeRef object, AQVString* outValue) {
    const auto string = CFCast<CFStringRef>(object);
    if (string) *outValue = AQVString::Retain(string);
    return string != nullptr;
}

bool FromCFType(CFTypeRef object, PMResolution* outValue) {
    const auto numbers = ReadReals<2>(object);
    if (numbers) *outValue = {(*numbers)[0], (*numbers)[1]};
    return numbers.has_value();
}

bool FromCFType(CFTypeRef object, PMRect* outValue) {
    const auto numbers = ReadReals<4>(object);
    if (numbers) *outValue = {(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
    return numbers.has_value();
}
