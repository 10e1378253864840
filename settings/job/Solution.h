// What a search for valid values answers, and the weight that it respects.
#pragma once

#include <map>

#include "values/Variant.h"

// The settings that must change, by code name, with their new values.
using ASolution = std::map<AQVString, AVariant>;

// No solution moves a setting of this weight.
inline constexpr UInt32 kFixedWeight = 100;
