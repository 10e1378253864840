/*
 * Wraps the two ends of a message socket in one reference-counted port type. For a local port, the
 * run loop source offers the receiver's descriptor, takes messages from it one at a time and hands
 * them to the port's callout. A remote port passes requests straight to its sender. A null
 * fReceiver or fSender is how the functions tell that a port is closed or of the other kind. The
 * source retains its port, while the port only points back at the source, so the two do not keep
 * each other alive.
 */
#include "foundation/CFMessagePort.h"

#include "foundation/CFRunLoopSourceObject.h"
#include "foundation/Internal.h"
#include "foundation/MessageSocket.h"

// A local port has a receiver until it is closed; a remote one has a sender.
struct CFMessagePortObject final : CFObject {
    CFMessagePortObject(std::unique_ptr<MessageReceiver> receiver, CFMessagePortCallBack callout, void* info)
        : CFObject('port'), fReceiver(std::move(receiver)), fCallout(callout), fInfo(info) {}
    explicit CFMessagePortObject(std::unique_ptr<MessageSender> sender)
        : CFObject('port'), fSender(std::move(sender)) {}

    std::unique_ptr<MessageReceiver> fReceiver;
    std::unique_ptr<MessageSender> fSender;
    CFMessagePortCallBack fCallout = nullptr;
    void* fInfo = nullptr;
    // Not owned. A port has one source at most, since invalidating that closes the port.
    CFRunLoopSourceRef fSource = nullptr;
};

namespace {

class PortSource final : public CFRunLoopSourceObject {
public:
    explicit PortSource(CFMessagePortRef port) : fPort(CFRef<CFMessagePortRef>::Retain(port)) { port->fSource = this; }
    // Lets a later call make a new source. The port is still there at this point, since fPort is
    // released after this body.
    ~PortSource() override { Port().fSource = nullptr; }

private:
    CFMessagePortObject& Port() const { return *fPort.Get(); }

    // After Close there is no receiver, and -1 stands for no descriptor.
    int Descriptor() const override { return Port().fReceiver ? Port().fReceiver->Descriptor() : -1; }

    bool DeliverOne() override {
        // Needs an open port: Close leaves fReceiver null.
        const std::optional<Message> message = Port().fReceiver->Receive();
        if (!message) return false;
        const auto data = message->bytes.empty() ? CFRef<CFDataRef>() : DataFromBytes(message->bytes);
        // Adopting the answer releases it at the end of the scope. Nothing after the callout
        // touches the port.
        const auto unsentReply = AdoptCF(Port().fCallout(&Port(), message->id, data.Get(), Port().fInfo));
        return true;
    }

    void Close() override { Port().fReceiver.reset(); }

    CFRef<CFMessagePortRef> fPort;
};

}  // namespace

CFMessagePortRef CFMessagePortCreateLocal(CFAllocatorRef, CFStringRef name, CFMessagePortCallBack callout,
                                          const CFMessagePortContext* context) {
    // Without a callout no socket is opened, so the name is not taken.
    auto receiver = callout ? MessageReceiver::Listen(CFStringGetUTF8(name)) : nullptr;
    if (!receiver) return nullptr;
    return new CFMessagePortObject(std::move(receiver), callout, context ? context->info : nullptr);
}

CFRunLoopSourceRef CFMessagePortCreateRunLoopSource(CFAllocatorRef, CFMessagePortRef local, CFIndex) {
    if (!local || !local->fReceiver) return nullptr;
    // Either way the caller gets a reference of its own: an added one to the existing source, or
    // the first one of a new source.
    return local->fSource ? CFRef<CFRunLoopSourceRef>::Retain(local->fSource).Detach() : new PortSource(local);
}

CFMessagePortRef CFMessagePortCreateRemote(CFAllocatorRef, CFStringRef name) {
    auto sender = MessageSender::Connect(CFStringGetUTF8(name));
    return sender ? new CFMessagePortObject(std::move(sender)) : nullptr;
}

SInt32 CFMessagePortSendRequest(CFMessagePortRef remote, SInt32 messageID, CFDataRef data, double timeoutSeconds) {
    if (!remote || !remote->fSender) return kCFMessagePortIsInvalid;
    return remote->fSender->Send(messageID, BytesOf(data), timeoutSeconds);
}
