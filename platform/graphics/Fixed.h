// Fixed-point numbers with 16 bits on either side of the point. Conversions saturate.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/Types.h"

using Fixed = SInt32;

inline constexpr Fixed kFixedOne = 0x10000;

inline Fixed X2Fix(double value) {
    using Limits = std::numeric_limits<Fixed>;
    if (std::isnan(value)) return 0;
    return static_cast<Fixed>(std::clamp<double>(std::round(value * kFixedOne), Limits::min(), Limits::max()));
}

inline Fixed Long2Fix(SInt32 value) { return X2Fix(value); }

constexpr double Fix2X(Fixed value) { return static_cast<double>(value) / kFixedOne; }
