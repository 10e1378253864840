// ICC colour profiles. An open profile is a foundation object, so CFRef can hold it as well as OwnedProfile.
#pragma once

#include "foundation/Owned.h"
#include "graphics/QuickDraw.h"

using CMError = OSStatus;

inline constexpr CMError cmProfileError = -170;
inline constexpr CMError cmElementTagNotFound = -4200;

inline constexpr SInt16 cmPathBasedProfile = 5;
inline constexpr OSType cmProfileDescriptionMLTag = 'dscm';

// No file: the layer has this profile built in.
inline constexpr char kCMGenericRGBProfilePath[] = "/System/Library/ColorSync/Profiles/Generic RGB Profile.icc";

struct CMProfileLocation {
    SInt16 locType;
    // UTF-8, ended by a zero.
    char path[256];
};

// fnfErr when there is no such file and cmProfileError when it is no profile; `outProfile` is then null.
CMError CMOpenProfile(CMProfileRef* outProfile, const CMProfileLocation* location);
// Adds a reference.
CMError CMCloneProfileRef(CMProfileRef profile);
// Gives up a reference.
CMError CMCloseProfile(CMProfileRef profile);
using OwnedProfile = Owned<CMProfileRef, CMCloseProfile>;

// The text of a description tag, in English when it has several. Locales are not offered: both of their arguments must
// be null.
CMError CMCopyProfileLocalizedString(CMProfileRef profile, OSType tag, CFStringRef requestedLocale,
                                     CFStringRef* outLocale, CFStringRef* outString);
// The 'desc' tag as ASCII, cut to 255 characters; the script is always smRoman.
CMError CMGetScriptProfileDescription(CMProfileRef profile, Str255 outName, ScriptCode* outScript);
