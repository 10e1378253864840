// The desktop's bell and modifier keys.
#pragma once

#include "foundation/Types.h"

void SysBeep(SInt16 duration);

// The Alt key.
inline constexpr UInt32 optionKey = 0x0800;
// The modifiers that are held now. Only Option is reported.
UInt32 GetCurrentKeyModifiers();
