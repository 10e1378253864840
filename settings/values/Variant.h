// The value of a setting: a cheap, shared handle on one value of any of the types listed in Variant.cpp.
#pragma once

#include <boost/intrusive_ptr.hpp>

#include "support/ADictionary.h"

// The identity of a value type.
class ATypeInfo {
public:
    explicit ATypeInfo(const char* name) : fName(name) {}

    // "short", "bool", "APaperTypeUnique", ...; "void" for an empty variant.
    const char* GetName() const { return fName; }

    // Each name exists once, in the library, so comparing addresses is enough.
    bool operator==(const ATypeInfo&) const = default;

private:
    const char* fName;
};

template <class T>
struct ATypeNameHolder {
    static ATypeInfo GetTypeName();
};

// Raises AQVBadCastException.
[[noreturn]] void ThrowBadCastException(ATypeInfo held, ATypeInfo wanted);

// The values that a printer model lists for one setting, as property-list objects.
class AAttribute : public AArray {
public:
    using AArray::AArray;
};

class variant_root_t {
public:
    class ImplBase {
    public:
        virtual ~ImplBase() = default;

        virtual ATypeInfo GetTypeName() const = 0;

        // These raise AQVBadParameterException when `other` holds another type.
        virtual bool isEqual(const ImplBase& other) const = 0;
        virtual bool isLessThan(const ImplBase& other) const = 0;
        // An order under which equal values are never less than each other.
        virtual bool isLessThanCustom(const ImplBase& other) const = 0;

        // A failed conversion answers false and keeps the held value.
        virtual bool FromCFType(CFTypeRef object) = 0;
        virtual CFRef<CFTypeRef> ToCFType() const = 0;
        // Reads element `number`. Unlike FromCFType it knows enumerations by their code strings too.
        virtual bool FromAttribute(const AAttribute& attribute, unsigned long number) = 0;

        // These raise AQVBadParameterException for a value that has no such text.
        virtual AQVString ToUserString() const = 0;
        virtual AQVString ToCodeString() const = 0;
        // Whether ToCodeString has a text to give, without raising.
        virtual bool HasCodeString() const = 0;

        virtual ImplBase* Clone() const = 0;

        // The code string of a value that equals another exactly when their code strings are equal; null for a type
        // whose values are told apart otherwise.
        virtual const AQVString* GetIdentifyingCode() const = 0;

    private:
        friend void intrusive_ptr_add_ref(ImplBase* impl) { ++impl->fCount; }
        friend void intrusive_ptr_release(ImplBase* impl) { impl->Release(); }
        void Release();

        SInt32 fCount = 0;
    };
};

struct DefaultPolicySet;

template <class PolicySet>
class variant_full_t : public variant_root_t {
public:
    template <class T>
    class Impl;

    variant_full_t() = default;
    template <class T>
    explicit variant_full_t(const T& value);

    // A variant holding the default value of the type with this name; an empty one for an unknown name.
    static variant_full_t OfType(const AQVString& typeTag);

    bool IsEmpty() const { return !fImpl; }
    ATypeInfo GetTypeName() const;
    // Null when empty.
    const ImplBase* GetImpl() const { return fImpl.get(); }
    // See ImplBase::GetIdentifyingCode; null when empty.
    const AQVString* GetIdentifyingCode() const { return fImpl ? fImpl->GetIdentifyingCode() : nullptr; }

    template <class T>
    bool Holds() const {
        return GetTypeName() == ATypeNameHolder<T>::GetTypeName();
    }

    // These keep the held type, and change no other handle's value. An empty variant answers false.
    bool FromCFType(CFTypeRef object);
    bool FromAttribute(const AAttribute& attribute, unsigned long number);

    // An empty variant gives null, and empty strings.
    CFRef<CFTypeRef> ToCFType() const;
    AQVString ToUserString() const;
    AQVString ToCodeString() const;
    // False when ToCodeString would raise; an empty variant has its empty string.
    bool HasCodeString() const { return !fImpl || fImpl->HasCodeString(); }

    // True for equal values of one type, and for two empty variants.
    bool operator==(const variant_full_t& other) const;

private:
    ImplBase& Unshare();

    boost::intrusive_ptr<ImplBase> fImpl;
};

using AVariant = variant_full_t<DefaultPolicySet>;
extern template class variant_full_t<DefaultPolicySet>;

// Raises AQVBadParameterException for an empty variant and AQVBadCastException for one of another type.
template <class T>
T variant_cast(const AVariant& variant);
// The same checks, without a copy: the value held, for as long as the variant or a copy of it lives.
template <class T>
const T& variant_ref(const AVariant& variant);
