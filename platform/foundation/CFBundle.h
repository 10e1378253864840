// Bundles: folders that hold a module with its resources.
//
//   Contents/Info.plist
//   Contents/Linux/<CFBundleExecutable>
//   Contents/Resources/...
//   Contents/Resources/<language>.lproj/...    "en", "de", "de_AT"; the user's languages first, then "en"
#pragma once

#include "foundation/CFBase.h"

// Null when the URL names no folder. There is one object for a folder for as long as anybody holds it.
CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef url);
// The bundle whose module holds this code or data; null when that module lies in no bundle.
CFBundleRef CFBundleCreateForAddress(const void* address);
// Looks among the bundles that exist at present.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier);

// Empty when Info.plist is missing or damaged.
CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle);
CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key);

// Looks in Resources, then in the language folders. `type` (the extension) and `subdirectory` may be null.
// A name that leads out of those folders finds nothing.
CFURLRef CFBundleCopyResourceURL(CFBundleRef bundle, CFStringRef name, CFStringRef type, CFStringRef subdirectory);

// The text for `key` in Localizable.strings (UTF-8; "key" = "text"; C comments), or the key itself, which is also the
// answer of a null bundle.
CFStringRef CFBundleCopyLocalizedString(CFBundleRef bundle, CFStringRef key);

// A bundle lives for as long as its module is loaded.
// On failure `outError`, unless null, receives a new string with the loader's reason.
Boolean CFBundleLoadExecutable(CFBundleRef bundle, CFStringRef* outError = nullptr);
Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle);
void CFBundleUnloadExecutable(CFBundleRef bundle);
// Null when the module is not loaded or exports no such name.
void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef name);
