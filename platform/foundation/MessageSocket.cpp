/*
 * Carries messages between processes of one user over stream sockets in Linux's abstract
 * namespace. A sender writes a header and its bytes as one frame, waiting up to a deadline when
 * the socket is full. The receiver never waits: its epoll descriptor turns readable for a new
 * connection or for data, and the owner then calls Receive, which reads the connections in order
 * and accepts new ones once none has a whole message. A stream has no message borders, so either
 * side drops a connection on which the count of bytes can no longer be relied on.
 */
#include "foundation/MessageSocket.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <utility>

#include "foundation/CFMessagePort.h"

namespace {

constexpr int kSocketFlags = SOCK_CLOEXEC | SOCK_NONBLOCK;
// Beyond this many at once, a new connection is accepted and dropped again.
constexpr size_t kMostConnections = 64;

// A socket on which `attach`, which is bind or connect, has succeeded.
FileDescriptor OpenSocket(std::string_view name, int (*attach)(int, const sockaddr*, socklen_t)) {
    sockaddr_un address{};
    // One byte of the path goes to the leading zero, so a name may have at most one character less
    // than the array.
    if (name.empty() || name.size() >= sizeof address.sun_path) return {};
    address.sun_family = AF_UNIX;
    // The leading zero selects the abstract namespace.
    name.copy(address.sun_path + 1, name.size());
    // Every byte counted here belongs to an abstract name, zeros too, so the length must stop at
    // the name's end: with the whole array counted, it would be a different name.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());

    FileDescriptor opened(socket(AF_UNIX, SOCK_STREAM | kSocketFlags, 0));
    if (!opened || attach(opened.Get(), reinterpret_cast<const sockaddr*>(&address), length) != 0) return {};
    return opened;
}

// An abstract name has no file permissions to keep other users out, so both ends ask the kernel
// who the peer is.
bool PeerIsThisUser(const FileDescriptor& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socket.Get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

using Clock = std::chrono::steady_clock;

// Zero, negative and NaN all mean now, and 1.5 means 1500 ms from now. The upper limit keeps what
// is left within the int that poll takes.
Clock::time_point DeadlineIn(double seconds) {
    constexpr double kMillisecondsPerSecond = 1000;
    constexpr double kLongestPoll = std::numeric_limits<int>::max();
    const double milliseconds = seconds > 0 ? std::min(seconds * kMillisecondsPerSecond, kLongestPoll) : 0;
    return Clock::now() + std::chrono::milliseconds(static_cast<long>(milliseconds));
}

}  // namespace

std::unique_ptr<MessageReceiver> MessageReceiver::Listen(std::string_view name) {
    auto receiver = std::make_unique<MessageReceiver>();
    receiver->fListener = OpenSocket(name, bind);
    if (!receiver->fListener || listen(receiver->fListener.Get(), SOMAXCONN) != 0) return nullptr;
    receiver->fWatcher = FileDescriptor(epoll_create1(EPOLL_CLOEXEC));
    return receiver->Watch(receiver->fListener) ? std::move(receiver) : nullptr;
}

// Level-triggered, so the watcher stays readable until all has been read. No data is attached, as
// Receive goes through every connection anyway.
bool MessageReceiver::Watch(const FileDescriptor& socket) {
    epoll_event readable{.events = EPOLLIN, .data = {}};
    return epoll_ctl(fWatcher.Get(), EPOLL_CTL_ADD, socket.Get(), &readable) == 0;
}

bool MessageReceiver::Accept() {
    // An accepted socket does not inherit the listener's non-blocking mode, so the flags are given
    // again.
    FileDescriptor socket(accept4(fListener.Get(), nullptr, nullptr, kSocketFlags));
    // Watched last, so that a refused socket never enters the watcher. A refusal also ends the
    // current Receive; others still waiting keep the listener readable for the next call.
    if (!socket || !PeerIsThisUser(socket) || fConnections.size() >= kMostConnections || !Watch(socket)) return false;
    fConnections.push_back({std::move(socket)});
    return true;
}

std::optional<Message> MessageReceiver::Receive() {
    do {
        for (auto connection = fConnections.begin(); connection != fConnections.end();) {
            // Returns at the first whole message; the next call starts again from the oldest
            // connection.
            if (auto message = connection->Read()) return message;
            if (connection->hasEnded) {
                // Closing alone would leave it watched while a forked child still has a copy.
                epoll_ctl(fWatcher.Get(), EPOLL_CTL_DEL, connection->socket.Get(), nullptr);
                connection = fConnections.erase(connection);
            } else {
                ++connection;
            }
        }
    } while (Accept());
    return std::nullopt;
}

std::optional<Message> MessageReceiver::Connection::Read() {
    while (!hasEnded) {
        // Until the whole header is there, its length counts as 0 and only the header's bytes are
        // asked for. For a message of 5 bytes, that is 8 bytes first, then 5, and at 13 the
        // message is complete.
        MessageHeader header{};
        if (frame.size() >= sizeof header) std::memcpy(&header, frame.data(), sizeof header);
        // Checked before the frame grows, so that an announced length cannot claim more memory
        // than the limit.
        if (header.length > kCFMessagePortMaxMessageSize) break;

        const size_t have = frame.size();
        const size_t need = sizeof header + header.length;
        if (have == need) return Message{header.id, std::exchange(frame, {}).substr(sizeof header)};

        frame.resize(need);
        const ssize_t count = recv(socket.Get(), frame.data() + have, need - have, 0);
        // Taken before the resize, which could change errno.
        const bool mustWait = count < 0 && (errno == EAGAIN || errno == EINTR);
        // Cut back to what has really arrived, since the size of the frame is the record of
        // progress between calls.
        frame.resize(have + std::max<ssize_t>(count, 0));
        if (mustWait) return std::nullopt;
        // The peer has closed or the socket has failed; a message begun but not finished is lost
        // with it.
        if (count <= 0) break;
    }
    hasEnded = true;
    return std::nullopt;
}

std::unique_ptr<MessageSender> MessageSender::Connect(std::string_view name) {
    auto sender = std::make_unique<MessageSender>();
    sender->fSocket = OpenSocket(name, connect);
    return sender->fSocket && PeerIsThisUser(sender->fSocket) ? std::move(sender) : nullptr;
}

SInt32 MessageSender::Send(SInt32 id, std::string_view bytes, double timeoutSeconds) {
    if (!fSocket) return kCFMessagePortIsInvalid;
    if (std::ssize(bytes) > kCFMessagePortMaxMessageSize) return kCFMessagePortTransportError;

    const MessageHeader header{id, static_cast<UInt32>(bytes.size())};
    std::string frame(reinterpret_cast<const char*>(&header), sizeof header);
    frame += bytes;

    // One deadline for the whole message, however many sends it takes. Even with no time given,
    // one send is tried.
    const Clock::time_point deadline = DeadlineIn(timeoutSeconds);
    for (size_t sent = 0; sent < frame.size();) {
        // Without MSG_NOSIGNAL, a receiver that has gone would raise SIGPIPE, which by default
        // ends the process.
        const ssize_t count = send(fSocket.Get(), frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (count >= 0) {
            sent += count;
        } else if (errno != EAGAIN && errno != EINTR) {
            fSocket = {};
            return kCFMessagePortIsInvalid;
        } else if (const Clock::duration left = deadline - Clock::now(); left <= Clock::duration::zero()) {
            // The receiver would take the next message for the rest of this one.
            if (sent > 0) fSocket = {};
            return kCFMessagePortSendTimeout;
        } else {
            pollfd writable{fSocket.Get(), POLLOUT, 0};
            // Rounded up, as a remainder under a millisecond would become 0 and the loop would
            // spin. The result is not needed: the next send shows what has changed.
            poll(&writable, 1, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
        }
    }
    return kCFMessagePortSuccess;
}
