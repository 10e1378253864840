// The transport under message ports: a Unix stream socket on which each message is a header followed by its bytes.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>

#include "foundation/FileDescriptor.h"
#include "foundation/Types.h"

// In this host's byte order.
struct MessageHeader {
    SInt32 id;
    UInt32 length;
};

struct Message {
    SInt32 id;
    std::string bytes;
};

// Never blocks. Messages that nobody has asked for yet stay with the kernel, which holds their senders back.
class MessageReceiver {
public:
    // Null when the name cannot be had.
    static std::unique_ptr<MessageReceiver> Listen(std::string_view name);

    // Readable while Receive has something to do.
    int Descriptor() const { return fWatcher.Get(); }

    // The next whole message. A sender that is another user, or announces too large a message, is cut off.
    std::optional<Message> Receive();

private:
    struct Connection {
        // Reads no further than the end of the current message, so that what follows keeps the socket readable.
        std::optional<Message> Read();

        FileDescriptor socket;
        std::string frame = {};
        bool hasEnded = false;
    };

    bool Watch(const FileDescriptor& socket);
    bool Accept();

    FileDescriptor fListener;
    FileDescriptor fWatcher;
    // Oldest first, which keeps the order for a sender that connects anew for each message.
    std::list<Connection> fConnections;
};

class MessageSender {
public:
    // Null when this user does not listen under that name.
    static std::unique_ptr<MessageSender> Connect(std::string_view name);

    // Answers one of the kCFMessagePort statuses.
    SInt32 Send(SInt32 id, std::string_view bytes, double timeoutSeconds);

private:
    FileDescriptor fSocket;
};
