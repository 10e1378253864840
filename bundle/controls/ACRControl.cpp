#include "controls/ACRControl.h"

#include <array>

namespace {

constexpr char kPlace[] = "ACRControl::Create";

// The signature's four characters as a C string.
std::array<char, 5> KeyOf(OSType signature) {
    return {static_cast<char>(signature >> 24), static_cast<char>(signature >> 16), static_cast<char>(signature >> 8),
            static_cast<char>(signature), '\0'};
}

}  // namespace

ACreatableRef<IControl> ACRControl::Create(ControlRef control, AContainerControl* owner,
                                           const AControlsBinder* binder) {
    if (!control) throw AQVBadParameterException("Invalid ControlRef  passed to ACRControl::Create");

    // An ID that cannot be read stays zero, and fails as an empty key.
    ControlID id{};
    GetControlID(control, &id);
    AConstructParam param{control, owner, binder};
    return CreateByKey(KeyOf(id.signature).data(), &param, kPlace);
}

ACreatableRef<IControl> ACRControl::Create(const char* key) {
    try {
        return CreateByKey(key, nullptr, kPlace);
    } catch (const AQVNotFoundException&) {
        throw;
    } catch (const AQVException& exception) {
        throw AQVException(exception);
    }
}
