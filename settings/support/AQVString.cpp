#include "support/AQVString.h"

#include <ostream>

#include "foundation/CFBundle.h"
#include "support/Exceptions.h"

namespace {

long ToIndex(size_t position) {
    return position == std::u16string_view::npos ? AQVString::kNotFound : static_cast<long>(position);
}

}  // namespace

AQVString::AQVString(CFStringRef adopted, QVStringCategory) : fString(AdoptCF(adopted)) {}

AQVString::AQVString(const char* text, QVStringCategory category, CFStringEncoding encoding)
    : AQVString(text ? CFStringCreateWithCString(nullptr, text, encoding) : nullptr, category) {}

AQVString::AQVString(const UniChar* characters, size_t count, QVStringCategory category)
    : AQVString(CFStringCreateWithCharacters(nullptr, characters, static_cast<CFIndex>(count)), category) {}

AQVString::AQVString(std::string_view utf8) : fString(CFStringFromUTF8(utf8)) {}

AQVString& AQVString::operator=(AQVString other) noexcept {
    Swap(other);
    return *this;
}

AQVString AQVString::Retain(CFStringRef borrowed) {
    CFRetain(borrowed);
    return {borrowed, kQVStringCategoryImmutable};
}

CFStringRef AQVString::GetCFString() const { return fString ? fString.Get() : CFSTR(""); }

const char* AQVString::GetCString() const {
    if (!fCString) fCString = std::make_unique<std::string>(ToUTF8());
    return fCString->c_str();
}

UniChar AQVString::GetCharacter(size_t index) const {
    if (index >= GetLength()) throw AQVBadParameterException("Index out of range in AQVString::GetCharacter");
    return View()[index];
}

long AQVString::Find(UniChar character, size_t start) const { return ToIndex(View().find(character, start)); }

long AQVString::Find(const AQVString& text, size_t start) const { return ToIndex(View().find(text.View(), start)); }

AQVString& AQVString::Replace(size_t start, size_t count, const AQVString& text) {
    if (start > GetLength()) throw AQVBadParameterException("Index out of range in AQVString::Replace");
    std::u16string result(View());
    result.replace(start, count, text.View());
    return *this = AQVString(result.data(), result.size(), kQVStringCategoryMutable);
}

void AQVString::Swap(AQVString& other) noexcept {
    std::swap(fString, other.fString);
    std::swap(fCString, other.fCString);
}

AQVString AQVString::Localize(CFBundleRef bundle) const {
    return {CFBundleCopyLocalizedString(bundle, GetCFString()), kQVStringCategoryImmutable};
}

std::ostream& operator<<(std::ostream& out, const AQVString& string) { return out << string.ToUTF8(); }
