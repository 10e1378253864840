/*
 * Opens ICC profiles through Little CMS and reads their description text. CMOpenProfile hands out
 * a counted object that owns the library's handle, and cloning and closing add and give up
 * references to it. Since an open profile proves that the library was loaded, the text functions
 * use GetLittleCMS without a check. CMGetScriptProfileDescription gets its text from
 * CMCopyProfileLocalizedString and narrows it to bytes.
 */
#include "graphics/ColorSync.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/QtStrings.h"
#include "graphics/CMProfileObject.h"

namespace {

constexpr char kLanguage[] = "en";
constexpr char kCountry[] = "US";

// Null when the profile lacks the tag or the tag holds something other than text.
const cmsMLU* ReadText(CMProfileRef profile, OSType tag) {
    const auto signature = static_cast<cmsTagSignature>(tag);
    // The cast below holds only for tags whose value the library returns as text, so other tags
    // are refused before the read.
    if (signature != cmsSigProfileDescriptionTag && signature != cmsSigProfileDescriptionMLTag) return nullptr;
    return static_cast<const cmsMLU*>(GetLittleCMS()->readTag(profile->fHandle.get(), signature));
}

}  // namespace

CMError CMOpenProfile(CMProfileRef* outProfile, const CMProfileLocation* location) {
    if (!outProfile) return paramErr;
    *outProfile = nullptr;
    if (!location || location->locType != cmPathBasedProfile) return paramErr;
    // The path must end inside its array, since the calls below read on until they meet the zero.
    if (!std::memchr(location->path, 0, sizeof location->path)) return paramErr;

    const bool builtIn = std::strcmp(location->path, kCMGenericRGBProfilePath) == 0;
    std::error_code error;
    if (!builtIn && !std::filesystem::is_regular_file(location->path, error)) return fnfErr;

    const LittleCMS* const cms = GetLittleCMS();
    if (!cms) return cmProfileError;
    CMProfileObject::Handle handle(builtIn ? cms->createSRGBProfile() : cms->openProfileFromFile(location->path, "r"));
    if (!handle) return cmProfileError;
    *outProfile = new CMProfileObject(std::move(handle));
    return noErr;
}

CMError CMCloneProfileRef(CMProfileRef profile) { return CFRetain(profile) ? noErr : paramErr; }

CMError CMCloseProfile(CMProfileRef profile) {
    if (!profile) return paramErr;
    CFRelease(profile);
    return noErr;
}

CMError CMCopyProfileLocalizedString(CMProfileRef profile, OSType tag, CFStringRef requestedLocale,
                                     CFStringRef* outLocale, CFStringRef* outString) {
    if (!profile || requestedLocale || outLocale || !outString) return paramErr;
    const cmsMLU* text = ReadText(profile, tag);
    const auto getWideText = GetLittleCMS()->getWideText;
    // Without a buffer, the call returns the size in bytes with the closing zero: where wchar_t
    // has 4 bytes, "sRGB" takes 20, which makes 5 units. A null text gives 0.
    std::wstring units(getWideText(text, kLanguage, kCountry, nullptr, 0) / sizeof(wchar_t), L'\0');
    if (units.empty()) return cmElementTagNotFound;
    getWideText(text, kLanguage, kCountry, units.data(), static_cast<cmsUInt32Number>(units.size() * sizeof(wchar_t)));
    // A text that is there but empty counts as missing.
    if (units.front() == L'\0') return cmElementTagNotFound;
    *outString = ToCFString(QString::fromWCharArray(units.c_str())).Detach();
    return noErr;
}

CMError CMGetScriptProfileDescription(CMProfileRef profile, Str255 outName, ScriptCode* outScript) {
    if (!profile || !outName || !outScript) return paramErr;
    CFRef<CFStringRef> description;
    const CMError error =
        CMCopyProfileLocalizedString(profile, cmsSigProfileDescriptionTag, nullptr, nullptr, description.Receive());
    if (error != noErr) return error;

    constexpr char16_t kLastASCII = 0x7F;
    const std::u16string_view text = CFStringGetView(description.Get()).substr(0, sizeof(Str255) - 1);
    *outName = static_cast<unsigned char>(text.size());
    // The length went into byte 0, so the pointer steps on before each write: "sRGB" becomes 4, s,
    // R, G, B. A character that takes two UTF-16 units becomes two question marks.
    for (const char16_t unit : text) *++outName = unit <= kLastASCII ? static_cast<unsigned char>(unit) : '?';
    *outScript = smRoman;
    return noErr;
}
