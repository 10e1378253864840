// What a text style is made of, and how tagged values are read. For this layer's own sources only.
#pragma once

#include <QColor>
#include <QFont>
#include <cstring>

#include "foundation/CFObject.h"
#include "graphics/ATSUnicode.h"

struct TextAttributes {
    QFont ToFont() const;

    // Empty for the application's font.
    QString family;
    Fixed size = 12 * kFixedOne;
    Boolean bold = false;
    Boolean italic = false;
    Boolean underline = false;
    Boolean condensed = false;
    Boolean extended = false;
    QColor color = Qt::black;
};

struct ATSUStyleObject final : CFObject {
    explicit ATSUStyleObject(TextAttributes attributes = {}) : CFObject('styl'), fAttributes(std::move(attributes)) {}

    TextAttributes fAttributes;
};

struct TaggedValue {
    template <class Value>
    OSStatus Read(Value& outValue) const {
        if (size != sizeof(Value)) return kATSUInvalidAttributeSizeErr;
        if (!bytes) return kATSUInvalidAttributeValueErr;
        std::memcpy(&outValue, bytes, sizeof(Value));
        return noErr;
    }

    ATSUAttributeTag tag;
    ByteCount size;
    const void* bytes;
};

// Changes `target` only when it takes every value.
template <class Target>
OSStatus ApplyAll(Target& target, OSStatus (*apply)(Target&, const TaggedValue&), ItemCount count,
                  const ATSUAttributeTag* tags, const ByteCount* sizes, const void* const* values) {
    if (!tags || !sizes || !values) return paramErr;
    Target changed = target;
    for (ItemCount i = 0; i < count; ++i) {
        if (const OSStatus status = apply(changed, {tags[i], sizes[i], values[i]}); status != noErr) return status;
    }
    target = std::move(changed);
    return noErr;
}
