// A store that job settings are read from and written to, by their code names.
#pragma once

#include "values/Variant.h"

class ISettingsContainer {
public:
    virtual ~ISettingsContainer() = default;

    // Empty when there is no such entry, or it is no value of this type.
    virtual AVariant Read(const AQVString& codeName, const AQVString& typeTag) const = 0;
    virtual void Write(const AQVString& codeName, const AVariant& value) = 0;
    // A missing entry is no error.
    virtual void Remove(const AQVString& codeName) = 0;
};
