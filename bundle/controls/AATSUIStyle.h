// A text style: font, size, face and colour. The setters answer the platform's status.
#pragma once

#include "graphics/ATSUnicode.h"
#include "toolbox/Appearance.h"

class AATSUIStyle {
public:
    AATSUIStyle();
    AATSUIStyle(const AATSUIStyle& other);
    AATSUIStyle(AATSUIStyle&&) = default;
    virtual ~AATSUIStyle() = default;

    // Null when it could not be created, or was moved away.
    ATSUStyle GetStyle() const { return fStyle.get(); }

    OSStatus SetAttribute(ATSUAttributeTag tag, ByteCount size, const void* value);

    OSStatus SetColor(float red, float green, float blue, float alpha) {
        return Set(kATSURGBAlphaColorTag, ATSURGBAlphaColor{red, green, blue, alpha});
    }
    OSStatus SetBold(Boolean bold) { return Set(kATSUQDBoldfaceTag, bold); }
    OSStatus SetItalic(Boolean italic) { return Set(kATSUQDItalicTag, italic); }
    OSStatus SetUnderline(Boolean underline) { return Set(kATSUQDUnderlineTag, underline); }
    OSStatus SetSize(SInt32 points) { return Set(kATSUSizeTag, Long2Fix(points)); }
    OSStatus SetFont(ATSUFontID font) { return Set(kATSUFontTag, font); }

    // Font, size and face together; a failure changes none of them.
    OSStatus SetThemeFont(ThemeFontID themeFont, ScriptCode script);

private:
    template <class Value>
    OSStatus Set(ATSUAttributeTag tag, const Value& value) {
        return SetAttribute(tag, sizeof value, &value);
    }

    OwnedATSUStyle fStyle;
};
