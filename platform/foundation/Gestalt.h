// The system's version, which the host may choose in order to show how the bundle behaves on others.
#pragma once

#include <optional>

#include "foundation/Types.h"

// Answered in binary-coded decimal: 0x1049 is 10.4.9.
inline constexpr OSType gestaltSystemVersion = 'sysv';
inline constexpr OSErr gestaltUndefSelectorErr = -5551;

inline constexpr SInt32 kDefaultSystemVersion = 0x1049;

// A failure leaves `outResponse` alone.
OSErr Gestalt(OSType selector, SInt32* outResponse);

// With no version, Gestalt fails.
void SetGestaltSystemVersion(std::optional<SInt32> version);
