/*
 * Implements a variant that holds one value out of a fixed list of types. The value sits in a
 * reference-counted Impl, which leaves conversion and wording to ValueTraits and compares only
 * with an Impl of the same type. Reading new content changes an Impl in place, so the variant
 * first swaps in a clone of its own. The type list drives the type names, creation by name and the
 * template instantiations, so a new type has to join it.
 */
#include "values/Variant.h"

#include <typeinfo>

#include "values/AColorSyncProfileUnique.h"
#include "values/APaperSourceUnique.h"
#include "values/APaperTypeUnique.h"
#include "values/AValueContainerType.h"
#include "values/ValueTraits.h"

// Every type that a variant can hold.
#define FOR_EACH_VALUE_TYPE(DO)                 \
    DO(bool)                                    \
    DO(short)                                   \
    DO(unsigned short)                          \
    DO(int)                                     \
    DO(long)                                    \
    DO(std::string)                             \
    DO(AQVString)                               \
    DO(PMResolution)                            \
    DO(BindingType)                             \
    DO(CompressionOptions)                      \
    DO(DuplexMode)                              \
    DO(EdgeControlOptions)                      \
    DO(EnabledState)                            \
    DO(FociviaOptions)                          \
    DO(GlossEnhancerOption)                     \
    DO(ImageEnhancementLevel)                   \
    DO(InkDensityLevel)                         \
    DO(LayoutMode)                              \
    DO(OptimizationOptions)                     \
    DO(PrintQualityPreset)                      \
    DO(QELOrientation)                          \
    DO(RedEyeOptions)                           \
    DO(SimpleImageEnhancementLevel)             \
    DO(AColorSyncProfileUnique)                 \
    DO(APaperSizeUnique)                        \
    DO(APaperSourceUnique)                      \
    DO(APaperTypeUnique)                        \
    DO(AValueContainerType)                     \
    DO(AEnumeratedValueType<ColorOptions>)      \
    DO(AEnumeratedValueType<GrayscaleQuality>)  \
    DO(AEnumeratedValueType<InstalledPensType>) \
    DO(AEnumeratedValueType<PrintQualityMode>)

// The name is the type exactly as the list spells it. OfType matches tags against the same
// spelling, so respelling an entry changes the tag that it answers to.
#define DEFINE_TYPE_NAME(T)                       \
    template <>                                   \
    ATypeInfo ATypeNameHolder<T>::GetTypeName() { \
        static constexpr char kName[] = #T;       \
        return ATypeInfo(kName);                  \
    }
// Explicit specialisations have to be declared before anything instantiates them, so this stays
// ahead of Impl. The one for void names the empty variant.
FOR_EACH_VALUE_TYPE(DEFINE_TYPE_NAME)
DEFINE_TYPE_NAME(void)

void ThrowBadCastException(ATypeInfo held, ATypeInfo wanted) {
    throw AQVBadCastException(std::string("Bad variant_cast from ") + held.GetName() + " to " + wanted.GetName());
}

void variant_root_t::ImplBase::Release() {
    // Whoever drops the last count deletes the object, so a holder must not touch it after
    // releasing its own.
    if (--fCount == 0) delete this;
}

template <class PolicySet>
template <class T>
class variant_full_t<PolicySet>::Impl final : public ImplBase {
public:
    explicit Impl(T value) : fValue(std::move(value)) {}

    const T& GetValue() const { return fValue; }

    ATypeInfo GetTypeName() const override { return ATypeNameHolder<T>::GetTypeName(); }

    bool isEqual(const ImplBase& other) const override {
        // The type's own equality decides. For most records that is the code string, so two paper
        // sizes with one code are equal even if their rectangles differ.
        return fValue == ValueOf(other, "Bad type passed to variant_full_t::ImplBase::isEqual");
    }
    bool isLessThan(const ImplBase& other) const override {
        // For records with texts this is the order of a menu, by user string, except that
        // enumerated ones go by number.
        return fValue < ValueOf(other, "Bad type passed to variant_full_t::ImplBase::isLessThan");
    }
    bool isLessThanCustom(const ImplBase& other) const override {
        const T& value = ValueOf(other, "Bad type passed to variant_full_t::ImplBase::isLessThanCustom");
        if constexpr (ValueTraits::RecordWithTexts<T>) {
            // The menu order can put one of two equal records before the other; this order cannot.
            // Enumerated values 1 and 2 with the same code count as equal, so neither is less.
            return fValue.IsLessThan(value);
        } else {
            return fValue < value;
        }
    }

    bool FromCFType(CFTypeRef object) override { return ValueTraits::Read(object, fValue); }
    CFRef<CFTypeRef> ToCFType() const override { return ValueTraits::Write(fValue); }
    bool FromAttribute(const AAttribute& attribute, unsigned long number) override {
        return ValueTraits::ReadAttribute(attribute.GetValue(number), fValue);
    }

    AQVString ToUserString() const override { return Required(ValueTraits::UserString(fValue)); }
    AQVString ToCodeString() const override { return Required(ValueTraits::CodeString(fValue)); }
    // The answer depends on the value as well as the type: a DuplexMode of 2 has a code string, a
    // 7 has none. Asking here first avoids the exception from ToCodeString.
    bool HasCodeString() const override { return ValueTraits::CodeString(fValue).has_value(); }

    ImplBase* Clone() const override { return new Impl(fValue); }

    // Null means that the code string alone does not settle equality, as for enumerated values,
    // which can also match by number. Otherwise the pointer leads into the held value and lasts no
    // longer than this Impl.
    const AQVString* GetIdentifyingCode() const override {
        if constexpr (ValueTraits::IdentifiedByCode<T>) {
            return &fValue.GetCodeString();
        } else {
            return nullptr;
        }
    }

private:
    const T& ValueOf(const ImplBase& other, const char* badType) const {
        // This check is what makes the cast below valid. Nothing is converted, so a short and a
        // long raise even when their numbers agree.
        if (other.GetTypeName() != GetTypeName()) throw AQVBadParameterException(badType);
        return static_cast<const Impl&>(other).fValue;
    }

    static AQVString Required(const std::optional<AQVString>& text) {
        // An empty text from a record passes; only the lack of any text raises.
        if (text) return *text;
        throw AQVBadParameterException(std::string("Unspecified string representation of type: ") + typeid(T).name());
    }

    T fValue;
};

template <class PolicySet>
template <class T>
variant_full_t<PolicySet>::variant_full_t(const T& value) : fImpl(new Impl<T>(value)) {}

template <class PolicySet>
variant_full_t<PolicySet> variant_full_t<PolicySet>::OfType(const AQVString& typeTag) {
    const std::string name = typeTag.ToUTF8();
// type_identity_t turns a type of two words, such as unsigned short, into a single name that
// braces can follow.
#define MAKE_IF_NAMED(T) \
    if (name == #T) return variant_full_t(std::type_identity_t<T>{});
    // A match gives a variant with a default value, whose type then tells FromCFType or
    // FromAttribute what to read. An unknown tag gives an empty variant.
    FOR_EACH_VALUE_TYPE(MAKE_IF_NAMED)
    return {};
}

template <class PolicySet>
ATypeInfo variant_full_t<PolicySet>::GetTypeName() const {
    return fImpl ? fImpl->GetTypeName() : ATypeNameHolder<void>::GetTypeName();
}

template <class PolicySet>
variant_root_t::ImplBase& variant_full_t<PolicySet>::Unshare() {
    // Clones even for a sole holder. Callers test fImpl first, because an empty variant has
    // nothing to clone.
    fImpl = fImpl->Clone();
    return *fImpl;
}

template <class PolicySet>
bool variant_full_t<PolicySet>::FromCFType(CFTypeRef object) {
    // An empty variant has no type to read into and so fails. When the read itself fails, the
    // value is unchanged, though it now sits in a new Impl.
    return fImpl && Unshare().FromCFType(object);
}

template <class PolicySet>
bool variant_full_t<PolicySet>::FromAttribute(const AAttribute& attribute, unsigned long number) {
    return fImpl && Unshare().FromAttribute(attribute, number);
}

template <class PolicySet>
CFRef<CFTypeRef> variant_full_t<PolicySet>::ToCFType() const {
    return fImpl ? fImpl->ToCFType() : CFRef<CFTypeRef>();
}

template <class PolicySet>
AQVString variant_full_t<PolicySet>::ToUserString() const {
    // An empty variant gives an empty text, whereas a held value without a text raises.
    return fImpl ? fImpl->ToUserString() : AQVString();
}

template <class PolicySet>
AQVString variant_full_t<PolicySet>::ToCodeString() const {
    return fImpl ? fImpl->ToCodeString() : AQVString();
}

template <class PolicySet>
bool variant_full_t<PolicySet>::operator==(const variant_full_t& other) const {
    // Types are compared first because isEqual raises when they differ. Once they agree, a null
    // fImpl means that the other is null too, as both are named void.
    return GetTypeName() == other.GetTypeName() && (!fImpl || fImpl->isEqual(*other.fImpl));
}

template <class T>
const T& variant_ref(const AVariant& variant) {
    if (variant.IsEmpty()) throw AQVBadParameterException("Attempting to apply variant_cast to an empty variant");
    if (!variant.Holds<T>()) ThrowBadCastException(variant.GetTypeName(), ATypeNameHolder<T>::GetTypeName());
    // The check above justifies the cast. The reference leads into the Impl and must not outlive
    // it; variant_cast returns a copy instead.
    return static_cast<const AVariant::Impl<T>*>(variant.GetImpl())->GetValue();
}

template <class T>
T variant_cast(const AVariant& variant) {
    return variant_ref<T>(variant);
}

// The member templates are defined here alone, so the class and, for each listed type, its
// constructor and casts are instantiated here for other sources to link against.
template class variant_full_t<DefaultPolicySet>;

#define INSTANTIATE(T)                           \
    template AVariant::variant_full_t(const T&); \
    template T variant_cast<T>(const AVariant&); \
    template const T& variant_ref<T>(const AVariant&);
FOR_EACH_VALUE_TYPE(INSTANTIATE)
