// The scrap: what a paste would take from the clipboard.
#pragma once

#include "toolbox/ToolboxTypes.h"

// Needs no release.
using ScrapRef = struct ScrapObject*;

using ScrapFlavorType = OSType;
// UTF-8, without a terminator.
inline constexpr ScrapFlavorType kScrapFlavorTypeText = 'TEXT';

inline constexpr OSStatus noScrapErr = -100;
inline constexpr OSStatus scrapFlavorNotFoundErr = -102;

OSStatus GetCurrentScrap(ScrapRef* outScrap);
// A clipboard without text is scrapFlavorNotFoundErr.
OSStatus GetScrapFlavorSize(ScrapRef scrap, ScrapFlavorType flavor, Size* outSize);
// `ioSize` brings the buffer's size and receives the number of bytes copied.
OSStatus GetScrapFlavorData(ScrapRef scrap, ScrapFlavorType flavor, Size* ioSize, void* outData);
