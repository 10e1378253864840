// Icons from ICNS files: a family is everything in the file, a suite the members that a control shows.
#pragma once

#include "foundation/CFURL.h"
#include "toolbox/ToolboxTypes.h"

using IconFamilyHandle = struct IconFamilyObject*;
using IconSuiteRef = struct IconSuiteObject*;

using IconSelectorValue = UInt32;
// The members of 32 by 32 points, at either density.
inline constexpr IconSelectorValue kSelectorAllLargeData = 0xFF;

inline constexpr OSStatus noIconDataAvailableErr = -2582;

// The outputs are null on failure. A suite does not depend on its family; both outlive the application object.
OSStatus ReadIconFromFSRef(const FSRef* file, IconFamilyHandle* outFamily);
OSStatus IconFamilyToIconSuite(IconFamilyHandle family, IconSelectorValue members, IconSuiteRef* outSuite);

void DisposeIconFamily(IconFamilyHandle family);
void DisposeIconSuite(IconSuiteRef suite);
using OwnedIconFamily = Owned<IconFamilyHandle, DisposeIconFamily>;
using OwnedIconSuite = Owned<IconSuiteRef, DisposeIconSuite>;
