// Help tags: the tool tips of controls and menu items.
//
// A callback is asked first (kHMSupplyContent). If it provides content, the text is copied and the callback is called
// once more with the same record (kHMDisposeContent); there is no such call otherwise. kHMContentNotProvided goes on to
// the content that was set, and from a control to its parent. An empty text shows no tag.
#pragma once

#include "toolbox/ToolboxTypes.h"

using HMContentRequest = SInt16;
inline constexpr HMContentRequest kHMSupplyContent = 0;
inline constexpr HMContentRequest kHMDisposeContent = 1;

using HMContentProvidedType = SInt16;
inline constexpr HMContentProvidedType kHMContentProvided = 0;
inline constexpr HMContentProvidedType kHMContentNotProvided = 1;
inline constexpr HMContentProvidedType kHMContentNotProvidedDontPropagate = 2;

using HMContentType = OSType;
inline constexpr HMContentType kHMNoContent = 'none';
inline constexpr HMContentType kHMCFStringContent = 'cfst';

inline constexpr SInt32 kMacHelpVersion = 3;
inline constexpr SInt16 kHMDefaultSide = 0;
inline constexpr int kHMMinimumContentIndex = 0;
inline constexpr int kHMMaximumContentIndex = 1;

struct HMHelpContent {
    HMContentType contentType = kHMNoContent;
    CFStringRef tagCFString = nullptr;
};

// The tag shows the minimum content, beside the mouse.
struct HMHelpContentRec {
    SInt32 version = kMacHelpVersion;
    Rect absHotRect{};
    SInt16 tagSide = kHMDefaultSide;
    HMHelpContent content[2];
};
using HMHelpContentPtr = HMHelpContentRec*;

struct MenuTrackingData {
    MenuRef menu;
    MenuItemIndex itemUnderMouse;
    Rect itemRect;  // Global.
};

// Inside a control's callback, converts from the space of that control's bounds; for a radio group, of its buttons'.
// Elsewhere it changes nothing.
void LocalToGlobal(Point* ioPoint);

using HMControlContentProcPtr = OSStatus (*)(ControlRef control, Point globalMouse, HMContentRequest request,
                                             HMContentProvidedType* outProvided, HMHelpContentPtr content);
using HMControlContentUPP = HMControlContentProcPtr;
constexpr HMControlContentUPP NewHMControlContentUPP(HMControlContentProcPtr callback) { return callback; }

using HMMenuItemContentProcPtr = OSStatus (*)(const MenuTrackingData* tracking, HMContentRequest request,
                                              HMContentProvidedType* outProvided, HMHelpContentPtr content);
using HMMenuItemContentUPP = HMMenuItemContentProcPtr;
constexpr HMMenuItemContentUPP NewHMMenuItemContentUPP(HMMenuItemContentProcPtr callback) { return callback; }

inline constexpr OSStatus hmHelpContentNotFoundErr = -856;

// Tags are displayed unless this turns them off.
OSStatus HMSetHelpTagsDisplayed(Boolean displayed);

// The strings are only lent, until the control's content is set again. A control that never had content answers
// hmHelpContentNotFoundErr and leaves the record alone.
OSStatus HMGetControlHelpContent(ControlRef control, HMHelpContentRec* outContent);
// Both retain the strings.
OSStatus HMSetControlHelpContent(ControlRef control, const HMHelpContentRec* content);
OSStatus HMSetMenuItemHelpContent(MenuRef menu, MenuItemIndex item, const HMHelpContentRec* content);

OSStatus HMInstallControlContentCallback(ControlRef control, HMControlContentUPP callback);
OSStatus HMInstallMenuItemContentCallback(MenuRef menu, HMMenuItemContentUPP callback);
