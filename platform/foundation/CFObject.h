// The base of every reference-counted platform object. For the platform's own sources only.
#pragma once

#include "foundation/CFBase.h"

// Must be the first base of a derived class, since a CFTypeRef is converted straight back to it.
// A new object has one reference. Objects belong to one thread, so the count is a plain number.
class CFObject {
public:
    CFObject(const CFObject&) = delete;
    CFObject& operator=(const CFObject&) = delete;

    static const CFObject* From(CFTypeRef object) { return static_cast<const CFObject*>(object); }

    CFTypeID TypeID() const { return fTypeID; }

    void Retain() const {
        if (fCount != kImmortal) ++fCount;
    }
    void Release() const {
        if (fCount != kImmortal && --fCount == 0) delete this;
    }
    void MakeImmortal() const { fCount = kImmortal; }

    // `other` has the same type.
    virtual bool Equals(const CFObject& other) const { return this == &other; }

protected:
    // `typeID` is a four-character code of the derived class's choosing.
    explicit CFObject(CFTypeID typeID) : fTypeID(typeID) {}
    virtual ~CFObject() = default;

private:
    static constexpr long kImmortal = -1;

    CFTypeID fTypeID;
    mutable long fCount = 1;
};
