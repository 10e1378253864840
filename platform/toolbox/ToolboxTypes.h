// The handles and status codes that the toolbox's services share.
//
// Everything runs on the application's thread and needs its application object. A window, control, menu or handler
// that is null or has been disposed of is refused with a status, or answers 0, false or null: it is never followed.
#pragma once

#include "foundation/CFBase.h"
#include "foundation/Owned.h"
#include "graphics/QuickDraw.h"

using WindowRef = struct WindowObject*;
using ControlRef = struct ControlObject*;
using MenuRef = struct MenuObject*;
using EventRef = struct EventObject*;
using EventTargetRef = struct EventTargetObject*;

using ResType = OSType;
using Size = long;
using MenuID = SInt16;
// Items are numbered from 1; 0 is the menu itself.
using MenuItemIndex = UInt16;

inline constexpr OSStatus errInvalidWindowRef = -5600;
inline constexpr OSStatus menuItemNotFoundErr = -5622;
inline constexpr OSStatus menuInvalidErr = -5623;
inline constexpr OSStatus eventParameterNotFoundErr = -9870;
inline constexpr OSStatus eventNotHandledErr = -9874;
inline constexpr OSStatus errDataNotSupported = -30581;
inline constexpr OSStatus errControlDoesntSupportFocus = -30582;
inline constexpr OSStatus errUnknownControl = -30584;
inline constexpr OSStatus errCouldntSetFocus = -30585;
inline constexpr OSStatus errControlIsNotEmbedder = -30590;
inline constexpr OSStatus errDataSizeMismatch = -30591;
inline constexpr OSStatus errCantEmbedIntoSelf = -30594;
inline constexpr OSStatus errCantEmbedRoot = -30595;
inline constexpr OSStatus controlHandleInvalidErr = -30599;
