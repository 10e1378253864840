// Nibs: Qt Designer files in a bundle that describe a window and its controls. docs/nibs.md has the format.
#pragma once

#include "toolbox/ToolboxTypes.h"

using IBNibRef = struct NibObject*;

inline constexpr OSStatus kIBCantFindNibFile = -10960;
inline constexpr OSStatus kIBCantFindObject = -10961;
inline constexpr OSStatus kIBCantCreateObject = -10962;

// Reads the resource "<name>.ui". A file that is missing or no well-formed Designer file is kIBCantFindNibFile.
OSStatus CreateNibReferenceWithCFBundle(CFBundleRef bundle, CFStringRef name, IBNibRef* outNib);
void DisposeNibReference(IBNibRef nib);
using OwnedNib = Owned<IBNibRef, DisposeNibReference>;

// A new window that is not on the screen, and does not depend on the nib. An unknown kind of control or a malformed
// property is kIBCantCreateObject, with the reason on standard error.
OSStatus CreateWindowFromNib(IBNibRef nib, CFStringRef name, WindowRef* outWindow);
