// Little CMS, loaded when the first profile is opened: most dialogs open none, and each shared library that is loaded
// at start makes the dialog open later. For this layer's own sources only.
#pragma once

#include <lcms2.h>

struct LittleCMS {
    decltype(&cmsOpenProfileFromFile) openProfileFromFile;
    decltype(&cmsCreate_sRGBProfile) createSRGBProfile;
    decltype(&cmsCloseProfile) closeProfile;
    decltype(&cmsGetColorSpace) getColorSpace;
    decltype(&cmsReadTag) readTag;
    decltype(&cmsMLUgetWide) getWideText;
};

// Null when the library cannot be loaded; loads it on the first call.
const LittleCMS* GetLittleCMS();
// For a profile, which is only ever opened once the library is loaded.
void CloseLittleCMSProfile(cmsHPROFILE profile);
