/*
 * Wraps QUuid in counted objects and converts them to and from text and bytes. TextOf gives the
 * one accepted spelling, used both to write a UUID and to check one that was read. Constants are
 * kept by value, so equal bytes give the same object.
 */
#include "foundation/CFUUID.h"

#include <QUuid>
#include <cstring>
#include <map>

#include "foundation/CFObject.h"
#include "foundation/Internal.h"
#include "foundation/QtStrings.h"

struct CFUUIDObject final : CFObject {
    explicit CFUUIDObject(QUuid value) : CFObject('uuid'), fValue(value) {}

    bool Equals(const CFObject& other) const override {
        return fValue == static_cast<const CFUUIDObject&>(other).fValue;
    }

    QUuid fValue;
};

namespace {

QUuid FromBytes(const CFUUIDBytes& bytes) {
    // Bytes are in the order of the text: 0x12, 0x34 at the start read as "1234".
    return QUuid::fromRfc4122(QByteArrayView(bytes.bytes, sizeof bytes.bytes));
}

QString TextOf(QUuid value) { return value.toString(QUuid::WithoutBraces).toUpper(); }

}  // namespace

CFUUIDRef CFUUIDCreate(CFAllocatorRef) { return new CFUUIDObject(QUuid::createUuid()); }

CFUUIDRef CFUUIDCreateFromString(CFAllocatorRef, CFStringRef string) {
    const QString text = ToQString(string);
    // Either case is accepted, as both sides are raised to upper case below. Braces, which QUuid
    // would take, fail the comparison, and so does an empty string.
    const QUuid value = QUuid::fromString(text);
    // QUuid overlooks trailing text, and reads what is malformed as all zeros.
    return TextOf(value) == text.toUpper() ? new CFUUIDObject(value) : nullptr;
}

CFUUIDRef CFUUIDCreateFromUUIDBytes(CFAllocatorRef, CFUUIDBytes bytes) { return new CFUUIDObject(FromBytes(bytes)); }

CFUUIDRef CFUUIDGetConstantUUIDWithBytes(CFAllocatorRef, CFUUIDBytes bytes) {
    static const Immortal<std::map<QUuid, CFUUIDRef>> constants;
    // The first request for a value adds a null entry, filled in below; later ones find the
    // object.
    CFUUIDRef& constant = (*constants)[FromBytes(bytes)];
    if (!constant) {
        constant = CFUUIDCreateFromUUIDBytes(nullptr, bytes);
        constant->MakeImmortal();
    }
    return constant;
}

CFStringRef CFUUIDCreateString(CFAllocatorRef, CFUUIDRef uuid) {
    return uuid ? ToCFString(TextOf(uuid->fValue)).Detach() : nullptr;
}

CFUUIDBytes CFUUIDGetUUIDBytes(CFUUIDRef uuid) {
    // A null UUID gives sixteen zero bytes.
    CFUUIDBytes bytes{};
    if (uuid) std::memcpy(bytes.bytes, uuid->fValue.toRfc4122().constData(), sizeof bytes.bytes);
    return bytes;
}
