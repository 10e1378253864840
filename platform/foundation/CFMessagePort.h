// Message ports: named, one-way channels between the processes of one user.
//
// A port is a Unix socket in the abstract namespace, so it leaves no file behind, and each end checks the other's user.
// Messages arrive whole, and those of one sender in order. No descriptor is inherited by a program that is started.
#pragma once

#include "foundation/CFRunLoop.h"

// Reference counted: hold one in a CFRef. The last release closes it.
using CFMessagePortRef = struct CFMessagePortObject*;

inline constexpr CFIndex kCFMessagePortMaxMessageSize = 1 << 20;

// `data` is lent, and null for an empty message. No replies are carried: what is answered is only released.
using CFMessagePortCallBack = CFDataRef (*)(CFMessagePortRef port, SInt32 messageID, CFDataRef data, void* info);

// The port does not own `info`.
struct CFMessagePortContext {
    CFIndex version = 0;
    void* info = nullptr;
};

// The receiving end. Null when the name is empty, too long or taken. Senders can connect and send at once.
CFMessagePortRef CFMessagePortCreateLocal(CFAllocatorRef, CFStringRef name, CFMessagePortCallBack callout,
                                          const CFMessagePortContext* context);

// The source that runs a local port's callout. It keeps the port alive, and closes it when it is invalidated.
// Null for a null, remote or closed port. `order` is accepted and not used.
CFRunLoopSourceRef CFMessagePortCreateRunLoopSource(CFAllocatorRef, CFMessagePortRef local, CFIndex order);

// The sending end, which needs no event loop. Null when this user has no port of that name.
CFMessagePortRef CFMessagePortCreateRemote(CFAllocatorRef, CFStringRef name);

inline constexpr SInt32 kCFMessagePortSuccess = 0;
// The receiver's queue stayed full. If part of the message had gone out, the port is invalid from then on.
inline constexpr SInt32 kCFMessagePortSendTimeout = -1;
// The receiver has gone, or the port is no remote one.
inline constexpr SInt32 kCFMessagePortIsInvalid = -3;
// The message is too large. The port stays usable.
inline constexpr SInt32 kCFMessagePortTransportError = -4;

// Returns once the message is queued, waiting up to `timeoutSeconds` for room. Raises no signal. `data` may be null.
SInt32 CFMessagePortSendRequest(CFMessagePortRef remote, SInt32 messageID, CFDataRef data, double timeoutSeconds);
