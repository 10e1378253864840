#include "support/ADictionary.h"

#include "foundation/CFPropertyList.h"
#include "support/Exceptions.h"

ADictionary::ADictionary(CFDictionaryRef dictionary) : fDictionary(CFRef<CFDictionaryRef>::Retain(dictionary)) {
    if (!fDictionary) fDictionary = AdoptCF(CFDictionaryCreateMutable(nullptr));
}

ADictionary ADictionary::FromXML(CFDataRef xml) {
    const auto root = AdoptCF(CFPropertyListCreateFromXMLData(nullptr, xml, kCFPropertyListImmutable, nullptr));
    ADictionary dictionary;
    if (!FromCFType(root.Get(), &dictionary)) throw AQVBadParameterException("No dictionary in ADictionary::FromXML");
    return dictionary;
}

CFTypeRef ADictionary::Find(const AQVString& key) const {
    return CFDictionaryGetValue(GetCFDictionary(), key.GetCFString());
}

CFTypeRef ADictionary::GetDataAsCFType(const AQVString& key) const {
    const CFTypeRef value = Find(key);
    if (!value) ThrowNotFound(key);
    return value;
}

void ADictionary::SetDataAsCFType(const AQVString& key, CFTypeRef value) {
    if (!value) throw AQVBadParameterException("NULL value passed to ADictionary::SetDataAsCFType");
    const auto copy = AdoptCF(CFDictionaryCreateMutableCopy(nullptr, GetCFDictionary()));
    CFDictionarySetValue(copy.Get(), key.GetCFString(), value);
    fDictionary = copy;
}

void ADictionary::Delete(const AQVString& key) {
    const auto copy = AdoptCF(CFDictionaryCreateMutableCopy(nullptr, GetCFDictionary()));
    CFDictionaryRemoveValue(copy.Get(), key.GetCFString());
    fDictionary = copy;
}

void ADictionary::ThrowNotFound(const AQVString& key) {
    throw AQVNotFoundException("\"" + key.ToUTF8() + "\" is missing or of the wrong type");
}

CFRef<CFTypeRef> ToCFType(const ADictionary& value) { return CFRef<CFTypeRef>::Retain(value.GetCFDictionary()); }

bool FromCFType(CFTypeRef object, ADictionary* outValue) {
    const auto dictionary = CFCast<CFDictionaryRef>(object);
    if (dictionary) *outValue = ADictionary(dictionary);
    return dictionary != nullptr;
}

bool FromCFType(CFTypeRef object, AArray* outValue) {
    const auto array = CFCast<CFArrayRef>(object);
    if (array) *outValue = AArray(array);
    return array != nullptr;
}
