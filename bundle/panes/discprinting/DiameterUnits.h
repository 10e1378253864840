// Between the millimetres that a step edit holds, and the tenths of a millimetre of the job settings and the preview.
#pragma once

#include <cmath>
#include <limits>
#include <optional>

#include "controls/AStepEditControl.h"

inline constexpr float kTenthsPerMillimeter = 10;

constexpr double ToMillimeters(UInt16 tenths) { return static_cast<double>(tenths) / kTenthsPerMillimeter; }

inline void SetTenths(AStepEditControl& stepEdit, UInt16 tenths) {
    stepEdit.SetFloatValue(static_cast<float>(ToMillimeters(tenths)));
}

inline float GetExactTenths(const AStepEditControl& stepEdit) {
    return stepEdit.GetFloatValue() * kTenthsPerMillimeter;
}

// Halves go to the even neighbour. Empty for a value that no setting can hold.
inline std::optional<UInt16> GetTenths(const AStepEditControl& stepEdit) {
    const float tenths = std::rint(GetExactTenths(stepEdit));
    if (tenths >= 0 && tenths <= std::numeric_limits<UInt16>::max()) return static_cast<UInt16>(tenths);
    return std::nullopt;
}
