// Events, and the handlers that windows, controls and menus pass them to.
//
// Dispatch is synchronous. A target's newest handler is asked first; eventNotHandledErr goes on to the older handlers,
// then to the target's own behaviour, then from a control to its parents and the window. Any other status ends the
// dispatch. A menu passes nothing on. Handlers may be removed, and targets disposed of, during a dispatch. An exception
// that leaves a handler ends the dispatch with paramErr.
#pragma once

#include "toolbox/ToolboxTypes.h"

using EventHandlerRef = struct EventHandlerToken*;
using EventHandlerCallRef = struct EventHandlerCall*;
using EventParamName = OSType;
using EventParamType = OSType;
using EventAttributes = UInt32;
// Seconds since an arbitrary moment.
using EventTime = double;

struct EventTypeSpec {
    OSType eventClass;
    UInt32 eventKind;

    bool operator==(const EventTypeSpec&) const = default;
};

inline constexpr EventAttributes kEventAttributeNone = 0;

// Every control event that the toolbox sends has the control as its direct object.
inline constexpr OSType kEventClassControl = 'cntl';
inline constexpr UInt32 kEventControlHit = 1;           // With kEventParamControlPart.
inline constexpr UInt32 kEventControlHitTest = 3;       // To icons; answer kEventParamMouseLocation with a part.
inline constexpr UInt32 kEventControlDraw = 4;          // With kEventParamGrafPort, which is also the current port.
inline constexpr UInt32 kEventControlSetFocusPart = 7;  // With kEventParamControlPart; kControlFocusNoPart on leaving.
inline constexpr UInt32 kEventControlActivate = 9;
inline constexpr UInt32 kEventControlDeactivate = 10;

// The direct object is an HICommand. Goes to a chosen item's menu, and to a text field before an edit command.
inline constexpr OSType kEventClassCommand = 'cmds';
inline constexpr UInt32 kEventCommandProcess = 1;

// The direct object is the menu.
inline constexpr OSType kEventClassMenu = 'menu';
inline constexpr UInt32 kEventMenuOpening = 4;
inline constexpr UInt32 kEventMenuClosed = 5;

// Handlers may ask for it, but the widgets keep the mouse's movements to themselves.
inline constexpr OSType kEventClassMouse = 'mous';
inline constexpr UInt32 kEventMouseMoved = 5;

// With kEventParamTextInputSendText. Go to a text field before it applies the input.
inline constexpr OSType kEventClassTextInput = 'text';
inline constexpr UInt32 kEventTextInputUpdateActiveInputArea = 1;
inline constexpr UInt32 kEventTextInputUnicodeForKeyEvent = 2;

// A window answers noErr, and paints what is invalid on the event loop's next turn.
inline constexpr OSType kEventClassWindow = 'wind';
inline constexpr UInt32 kEventWindowUpdate = 1;
// Sent once, as the window is disposed of, while its controls and handlers are still there. Each handler answers
// eventNotHandledErr, so that the older ones hear of it too; the window has no behaviour of its own for it.
inline constexpr UInt32 kEventWindowDisposed = 2;

inline constexpr EventParamName kEventParamDirectObject = '----';
inline constexpr EventParamName kEventParamControlPart = 'cprt';
inline constexpr EventParamName kEventParamMouseLocation = 'mloc';  // In the space of the control's bounds.
inline constexpr EventParamName kEventParamGrafPort = 'graf';
inline constexpr EventParamName kEventParamCGContextRef = 'cntx';  // Only with compositing, so never sent.
inline constexpr EventParamName kEventParamTextInputSendText = 'tstx';

inline constexpr EventParamType typeControlRef = 'ctrl';
inline constexpr EventParamType typeWindowRef = 'wind';
inline constexpr EventParamType typeMenuRef = 'menu';
inline constexpr EventParamType typeControlPartCode = 'cprt';
inline constexpr EventParamType typeQDPoint = 'QDpt';
inline constexpr EventParamType typeGrafPtr = 'graf';
inline constexpr EventParamType typeCGContextRef = 'cntx';
inline constexpr EventParamType typeUnicodeText = 'utxt';
inline constexpr EventParamType typeHICommand = 'hcmd';
inline constexpr EventParamType typeUInt32 = 'magn';

// What kEventTextInputUnicodeForKeyEvent carries for the keys that have no character.
inline constexpr UniChar kHomeCharCode = 1;
inline constexpr UniChar kEnterCharCode = 3;
inline constexpr UniChar kEndCharCode = 4;
inline constexpr UniChar kBackspaceCharCode = 8;
inline constexpr UniChar kTabCharCode = 9;
inline constexpr UniChar kPageUpCharCode = 11;
inline constexpr UniChar kPageDownCharCode = 12;
inline constexpr UniChar kReturnCharCode = 13;
inline constexpr UniChar kEscapeCharCode = 27;
inline constexpr UniChar kLeftArrowCharCode = 28;
inline constexpr UniChar kRightArrowCharCode = 29;
inline constexpr UniChar kUpArrowCharCode = 30;
inline constexpr UniChar kDownArrowCharCode = 31;
inline constexpr UniChar kDeleteCharCode = 127;

struct HICommand {
    UInt32 attributes;
    UInt32 commandID;
    struct {
        MenuRef menuRef;
        MenuItemIndex menuItemIndex;
    } menu;
};

inline constexpr UInt32 kHICommandCut = 'cut ';
inline constexpr UInt32 kHICommandCopy = 'copy';
inline constexpr UInt32 kHICommandPaste = 'past';
inline constexpr UInt32 kHICommandClear = 'clea';
inline constexpr UInt32 kHICommandSelectAll = 'sall';

EventTime GetCurrentEventTime();
OSStatus CreateEvent(CFAllocatorRef, OSType eventClass, UInt32 kind, EventTime when, EventAttributes attributes,
                     EventRef* outEvent);
void ReleaseEvent(EventRef event);
using OwnedEvent = Owned<EventRef, ReleaseEvent>;

OSType GetEventClass(EventRef event);
UInt32 GetEventKind(EventRef event);
OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, Size size, const void* data);
// Copies at most `bufferSize` bytes. A parameter that is absent or of another type is a failure, which writes nothing.
// `outActualType` and `outActualSize` may be null.
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType type, EventParamType* outActualType,
                           Size bufferSize, Size* outActualSize, void* outData);

// The same two for a parameter that is one value.
template <class Value>
OSStatus SetEventParameter(EventRef event, EventParamName name, EventParamType type, const Value& value) {
    return SetEventParameter(event, name, type, sizeof value, &value);
}
template <class Value>
OSStatus GetEventParameter(EventRef event, EventParamName name, EventParamType type, Value& outValue) {
    return GetEventParameter(event, name, type, nullptr, sizeof outValue, nullptr, &outValue);
}

using EventHandlerProcPtr = OSStatus (*)(EventHandlerCallRef call, EventRef event, void* userData);
// A procedure pointer is the function itself, so there is nothing to dispose of.
using EventHandlerUPP = EventHandlerProcPtr;
constexpr EventHandlerUPP NewEventHandlerUPP(EventHandlerProcPtr handler) { return handler; }
constexpr void DisposeEventHandlerUPP(EventHandlerUPP) {}

// `outHandler` may be null. A handler goes with its target; its reference is refused from then on.
OSStatus InstallEventHandler(EventTargetRef target, EventHandlerUPP handler, UInt32 count, const EventTypeSpec* types,
                             void* userData, EventHandlerRef* outHandler);
OSStatus RemoveEventHandler(EventHandlerRef handler);
using OwnedEventHandler = Owned<EventHandlerRef, RemoveEventHandler>;
OSStatus AddEventTypesToHandler(EventHandlerRef handler, UInt32 count, const EventTypeSpec* types);
OSStatus RemoveEventTypesFromHandler(EventHandlerRef handler, UInt32 count, const EventTypeSpec* types);

OSStatus SendEventToEventTarget(EventRef event, EventTargetRef target);
// Runs the rest of the dispatch now. It does not run a second time, whatever the calling handler answers.
OSStatus CallNextEventHandler(EventHandlerCallRef call, EventRef event);
