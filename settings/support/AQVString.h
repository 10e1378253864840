// The string of every text, key and code name: a foundation string with value semantics. Copies are cheap.
#pragma once

#include <compare>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/CFString.h"

// Every string can be changed, by making a new foundation string, so the category only says what its maker intends.
enum QVStringCategory { kQVStringCategoryImmutable, kQVStringCategoryMutable };

class AQVString {
public:
    static constexpr long kNotFound = -1;

    AQVString() = default;
    // Takes over the caller's reference; null gives an empty string. For a borrowed string use Retain.
    AQVString(CFStringRef adopted, QVStringCategory category);
    AQVString(const char* text, QVStringCategory category = kQVStringCategoryImmutable,
              CFStringEncoding encoding = GetDefaultEncoding());
    AQVString(const UniChar* characters, size_t count, QVStringCategory category);
    explicit AQVString(std::string_view utf8);

    AQVString(const AQVString& other) : fString(other.fString) {}
    AQVString(AQVString&& other) noexcept = default;
    AQVString& operator=(AQVString other) noexcept;
    ~AQVString() = default;

    static AQVString Retain(CFStringRef borrowed);
    static CFStringEncoding GetDefaultEncoding() { return kCFStringEncodingUTF8; }

    // These are never null, and are valid until the string is changed or destroyed.
    CFStringRef GetCFString() const;
    const char* GetCString() const;
    const UniChar* GetUCString() const { return View().data(); }
    std::u16string_view View() const { return CFStringGetView(GetCFString()); }

    std::string ToUTF8() const { return CFStringGetUTF8(GetCFString()); }

    // Lengths and positions count UTF-16 units. A position past the end raises AQVBadParameterException.
    size_t GetLength() const { return View().size(); }
    bool IsEmpty() const { return View().empty(); }
    UniChar GetCharacter(size_t index) const;
    UniChar operator[](size_t index) const { return GetCharacter(index); }

    long Find(UniChar character, size_t start = 0) const;
    long Find(const AQVString& text, size_t start = 0) const;

    AQVString& Append(const AQVString& text) { return Replace(GetLength(), 0, text); }
    AQVString& Replace(size_t start, size_t count, const AQVString& text);
    AQVString& Erase(size_t start, size_t count) { return Replace(start, count, {}); }
    void Clear() { *this = AQVString(); }
    void Swap(AQVString& other) noexcept;

    // The bundle's text for this key, or the key when it has none.
    AQVString Localize(CFBundleRef bundle) const;

    // Code-unit order, as CFStringCompare without options.
    // Copies share their foundation string, which spares comparing the texts.
    friend bool operator==(const AQVString& a, const AQVString& b) {
        return a.fString.Get() == b.fString.Get() || a.View() == b.View();
    }
    friend auto operator<=>(const AQVString& a, const AQVString& b) { return a.View() <=> b.View(); }
    friend AQVString operator+(AQVString a, const AQVString& b) { return a.Append(b); }

private:
    CFRef<CFStringRef> fString;
    mutable std::unique_ptr<std::string> fCString;
};

std::ostream& operator<<(std::ostream& out, const AQVString& string);

template <>
struct std::hash<AQVString> {
    size_t operator()(const AQVString& string) const { return CFStringGetHash(string.GetCFString()); }
};
