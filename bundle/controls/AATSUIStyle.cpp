/*
 * Owns an ATSUI style and sets its attributes through one platform call, which takes parallel
 * arrays of tags, sizes and pointers to values. The theme font is looked up first and set last, so
 * that a failed lookup leaves the style as it was.
 */
#include "controls/AATSUIStyle.h"

#include <iterator>

AATSUIStyle::AATSUIStyle() {
    ATSUStyle style = nullptr;
    ATSUCreateStyle(&style);
    fStyle.reset(style);
}

AATSUIStyle::AATSUIStyle(const AATSUIStyle& other) {
    ATSUStyle style = nullptr;
    ATSUCreateAndCopyStyle(other.GetStyle(), &style);
    fStyle.reset(style);
}

OSStatus AATSUIStyle::SetAttribute(ATSUAttributeTag tag, ByteCount size, const void* value) {
    return ATSUSetAttributes(GetStyle(), 1, &tag, &size, &value);
}

OSStatus AATSUIStyle::SetThemeFont(ThemeFontID themeFont, ScriptCode script) {
    Str255 name = {};
    SInt16 points = 0;
    Style face = 0;
    if (const OSStatus status = GetThemeFont(themeFont, script, name, &points, &face); status != noErr) return status;

    ATSUFontID font = 0;
    // A Str255 keeps its length in the first byte and its characters after it.
    const OSStatus status = ATSUFindFontFromName(name + 1, name[0], kFontFullName, kFontNoPlatformCode,
                                                 kFontNoScriptCode, kFontNoLanguageCode, &font);
    if (status != noErr) return status;

    // The result must be a Boolean, since the size of each value is passed on as the size of its
    // attribute, and an int would be too long for these tags.
    const auto has = [face](Style bit) -> Boolean { return (face & bit) != 0; };
    const auto set = [this](const auto&... value) {
        // The tags stand in the order of the arguments to set below; the assertion checks their
        // number, not their order.
        constexpr ATSUAttributeTag kTags[] = {kATSUFontTag,      kATSUSizeTag,        kATSUQDBoldfaceTag,
                                              kATSUQDItalicTag,  kATSUQDUnderlineTag, kATSUQDCondensedTag,
                                              kATSUQDExtendedTag};
        static_assert(sizeof...(value) == std::size(kTags));
        const ByteCount sizes[] = {sizeof value...};
        const void* const values[] = {&value...};
        return ATSUSetAttributes(GetStyle(), std::size(kTags), kTags, sizes, values);
    };
    return set(font, X2Fix(points), has(kFaceBold), has(kFaceItalic), has(kFaceUnderline), has(kFaceCondensed),
               has(kFaceExtended));
}
