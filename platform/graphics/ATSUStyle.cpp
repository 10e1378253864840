/*
 * Keeps the look of text (family, size, colour and traits) in style objects that callers fill
 * through tagged values, and makes a QFont of it when text is set. A family must go through
 * ATSUFindFontFromName before a style can take it, as the ID that SetFont accepts is a place in
 * the list which that lookup fills. ATSUSetAttributes passes each value through SetAttribute on a
 * copy of the attributes, so one refused value leaves the style as it was.
 */
#include <QFontDatabase>
#include <QStringList>

#include "graphics/ATSUStyleObject.h"
#include "graphics/CGContextObject.h"

namespace {

// The families that have been asked for. A font's ID is its place here, counted from 1.
QStringList& FoundFamilies() {
    static QStringList families;
    return families;
}

OSStatus SetFont(TextAttributes& attributes, const TaggedValue& value) {
    ATSUFontID font = 0;
    if (const OSStatus status = value.Read(font); status != noErr) return status;
    // Zero is tested first, as it would lead to place -1. With two families found, 1 and 2 are
    // taken and 3 is refused.
    if (font == 0 || font > FoundFamilies().size()) return kATSUInvalidFontErr;
    attributes.family = FoundFamilies().at(font - 1);
    return noErr;
}

OSStatus SetSize(TextAttributes& attributes, const TaggedValue& value) {
    if (const OSStatus status = value.Read(attributes.size); status != noErr) return status;
    return attributes.size > 0 ? noErr : kATSUInvalidAttributeValueErr;
}

OSStatus SetColor(TextAttributes& attributes, const TaggedValue& value) {
    ATSURGBAlphaColor color{};
    if (const OSStatus status = value.Read(color); status != noErr) return status;
    attributes.color = MakeColor(color.red, color.green, color.blue, color.alpha);
    return noErr;
}

OSStatus SetAttribute(TextAttributes& attributes, const TaggedValue& value) {
    switch (value.tag) {
        case kATSUQDBoldfaceTag: return value.Read(attributes.bold);
        case kATSUQDItalicTag: return value.Read(attributes.italic);
        case kATSUQDUnderlineTag: return value.Read(attributes.underline);
        case kATSUQDCondensedTag: return value.Read(attributes.condensed);
        case kATSUQDExtendedTag: return value.Read(attributes.extended);
        case kATSUFontTag: return SetFont(attributes, value);
        case kATSUSizeTag: return SetSize(attributes, value);
        case kATSURGBAlphaColorTag: return SetColor(attributes, value);
        default: return kATSUInvalidAttributeTagErr;
    }
}

}  // namespace

QFont TextAttributes::ToFont() const {
    QFont font;
    if (!family.isEmpty()) font.setFamily(family);
    // QFont takes no pixel size below 1: a size of 0.25 rounds to 0 and is raised to 1.
    font.setPixelSize(std::max(1, qRound(Fix2X(size))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // A Boolean may hold any non-zero byte, so ! reduces both to true or false before they are
    // compared. With both set, as with neither, the width stays normal.
    if (!condensed != !extended) font.setStretch(condensed ? QFont::SemiCondensed : QFont::SemiExpanded);
    return font;
}

OSStatus ATSUFindFontFromName(const void* name, ByteCount length, UInt32 nameCode, SInt32 platform, SInt32 script,
                              SInt32 language, ATSUFontID* outFont) {
    if (!name || !outFont || nameCode != kFontFullName) return paramErr;
    if (platform != kFontNoPlatformCode || script != kFontNoScriptCode || language != kFontNoLanguageCode) {
        return paramErr;
    }
    const QString family = QString::fromUtf8(static_cast<const char*>(name), static_cast<qsizetype>(length));
    // The application's font may go by an alias that the database does not list.
    if (!QFontDatabase::hasFamily(family) && family != QFont().family()) return kATSUInvalidFontErr;

    QStringList& families = FoundFamilies();
    // Families are only appended, never moved or removed, so an ID keeps its meaning and a family
    // asked for twice gets the same one.
    if (!families.contains(family)) families.append(family);
    *outFont = static_cast<ATSUFontID>(families.indexOf(family) + 1);
    return noErr;
}

OSStatus ATSUCreateStyle(ATSUStyle* outStyle) {
    if (!outStyle) return paramErr;
    *outStyle = new ATSUStyleObject;
    return noErr;
}

OSStatus ATSUCreateAndCopyStyle(ATSUStyle style, ATSUStyle* outStyle) {
    if (!style) return kATSUInvalidStyleErr;
    if (!outStyle) return paramErr;
    *outStyle = new ATSUStyleObject(style->fAttributes);
    return noErr;
}

OSStatus ATSUDisposeStyle(ATSUStyle style) {
    if (!style) return kATSUInvalidStyleErr;
    // Gives up the caller's reference only. A layout that was given the style holds its own.
    CFRelease(style);
    return noErr;
}

OSStatus ATSUSetAttributes(ATSUStyle style, ItemCount count, const ATSUAttributeTag* tags, const ByteCount* sizes,
                           const void* const* values) {
    return style ? ApplyAll(style->fAttributes, SetAttribute, count, tags, sizes, values) : kATSUInvalidStyleErr;
}
