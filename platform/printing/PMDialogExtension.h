// The interface between the print dialog and a plug-in that adds a pane to it (a printing dialog extension, PDE).
#pragma once

#include "foundation/CFPlugIn.h"
#include "printing/PMPrintSession.h"
#include "toolbox/ToolboxTypes.h"

// What the dialog asks a factory for, and then the instance.
#define kPrinterModuleTypeIDStr CFSTR("BDB091F4-E57F-11D3-B5CC-0050E4603277")
#define kDialogExtensionIntfIDStr CFSTR("A996FD7E-B738-11D3-8519-0050E4603277")

inline constexpr OSStatus kPMInvalidPDEContext = -9530;
// From Sync: the pane refuses its values, and has told the user why.
inline constexpr OSStatus kPMDontSwitchPDEError = -9531;
// To Terminate: the dialog ends, or starts its panes again, without printing. noErr is a dialog that printed.
inline constexpr OSStatus kPMCancel = 0x0080;

// The plug-in's own handle on one pane, and the dialog's.
using PMPDEContext = void*;
using PMPDERef = void*;
using PMPDEFlags = UInt32;

struct PMPlugInAPIVersion {
    UInt32 buildVersionMajor;
    UInt32 buildVersionMinor;
    UInt32 baseVersionMajor;
    UInt32 baseVersionMinor;
};

struct PlugInIntfVTable;

// An interface object starts with a pointer to its table.
struct PlugInIntf {
    const PlugInIntfVTable* vtable;
};

// The kind and the title are lent until Terminate.
using PMPDEPrologueProc = OSStatus (*)(PMPDEContext* outContext, OSType* outCreator, CFStringRef* outKind,
                                       CFStringRef* outTitle, UInt32* outMaxWidth, UInt32* outMaxHeight);

struct PlugInIntfVTable {
    OSStatus (*Retain)(PlugInIntf* object);
    OSStatus (*Release)(PlugInIntf** ioObject);
    OSStatus (*GetAPIVersion)(PlugInIntf* object, PMPlugInAPIVersion* outVersion);
    PMPDEPrologueProc Prologue;
    OSStatus (*Initialize)(PMPDEContext context, PMPDEFlags* outFlags, PMPDERef ref, ControlRef parentUserPane,
                           PMPrintSession session);
    // With `reinitialize` the pane reads the session's tickets; without, it writes them.
    OSStatus (*Sync)(PMPDEContext context, PMPrintSession session, Boolean reinitialize);
    // The caller owns both arrays of strings.
    OSStatus (*GetSummaryText)(PMPDEContext context, CFArrayRef* outTitles, CFArrayRef* outValues);
    OSStatus (*Open)(PMPDEContext context);
    OSStatus (*Close)(PMPDEContext context);
    OSStatus (*Terminate)(PMPDEContext context, OSStatus status);
};

// A pane asks for another height by sending this event to its window, with its user pane as the direct object.
inline constexpr OSType kEventClassPrinting = 'prnt';
inline constexpr UInt32 kEventPrintingPDEResize = 'prsz';
inline constexpr OSType kEventParamPDEHeight = 'pdeh';  // typeUInt32
