/*
 * Sends messages to a local port over real sockets and checks what its callout receives, when, and
 * in what order. The fixture opens a port under a fresh UUID name, attaches its source to the
 * current run loop, and its callout records each message as "id:text" in fReceived before it runs
 * the test's hook. Tests send through Send or write a bare header with SendRaw, then turn the loop
 * with Pump or RunUntil, without which nothing is delivered. TearDown invalidates the source first
 * and then expects the descriptors that were open before SetUp.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <set>

#include "foundation/CFMessagePort.h"
#include "foundation/CFUUID.h"
#include "foundation/Internal.h"
#include "foundation/MessageSocket.h"
#include "support/TestSupport.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Seconds. It bounds both a send and RunUntil, so that a lost message ends in a failed expectation
// and not in a hang.
constexpr double kPatience = 60;

pid_t StartChild(const std::function<bool()>& work) {
    const pid_t child = fork();
    // _exit skips the exit handlers and static destructors that the child inherited. Failed
    // expectations in the child stay in its own memory, so its exit status is all that comes back.
    if (child == 0) _exit(work() ? EXIT_SUCCESS : EXIT_FAILURE);
    return child;
}

bool Succeeds(pid_t child) {
    // Starts as a failure: after a failed fork, child is -1 and waitpid may answer -1 too, which
    // would pass the first comparison.
    int status = -1;
    return waitpid(child, &status, 0) == child && status == 0;
}

class MessagePorts : public testing::Test {
protected:
    void SetUp() override {
        const CFMessagePortContext context{.info = this};
        const auto port = AdoptCF(CFMessagePortCreateLocal(nullptr, fName.Get(), Callout, &context));
        // The port's own reference ends with SetUp. Only the source is kept, and it must go on
        // delivering by itself.
        fSource = AdoptCF(CFMessagePortCreateRunLoopSource(nullptr, port.Get(), 1));
        ASSERT_TRUE(fSource);
        CFRunLoopAddSource(CFRunLoopGetCurrent(), fSource.Get(), kCFRunLoopDefaultMode);
    }

    void TearDown() override {
        // A test may have cleared fSource already, so this call has to accept null.
        CFRunLoopSourceInvalidate(fSource.Get());
        EXPECT_EQ(OpenDescriptors(), fDescriptorsBefore);
    }

    static CFDataRef Callout(CFMessagePortRef, SInt32 id, CFDataRef data, void* info) {
        auto& self = *static_cast<MessagePorts*>(info);
        // Recorded before the hook runs, so the hook's view of fReceived includes this message. A
        // message without data becomes "null", as "2:null" for an empty text.
        self.fReceived.push_back(std::to_string(id) + ':' + std::string(data ? BytesOf(data) : "null"));
        if (self.fOnMessage) self.fOnMessage();
        return nullptr;
    }

    CFRef<CFMessagePortRef> Connect() const { return AdoptCF(CFMessagePortCreateRemote(nullptr, fName.Get())); }

    static SInt32 Send(const CFRef<CFMessagePortRef>& remote, SInt32 id, std::string_view text,
                       double timeout = kPatience) {
        return CFMessagePortSendRequest(remote.Get(), id, DataFromBytes(text).Get(), timeout);
    }

    // A sender that checks nothing; the socket is empty when it could not send.
    FileDescriptor SendRaw(MessageHeader header) const {
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
        // The first byte of sun_path stays zero, which puts the name in Linux's abstract
        // namespace. Such names are told apart by length and not by a terminator, so connect gets
        // the exact size: for a UUID's 36 characters, the path counts 37 bytes.
        const size_t length = CFStringGetUTF8(fName.Get()).copy(address.sun_path + 1, sizeof address.sun_path - 1);
        FileDescriptor raw(socket(AF_UNIX, SOCK_STREAM, 0));
        const bool sent = connect(raw.Get(), reinterpret_cast<sockaddr*>(&address),
                                  offsetof(sockaddr_un, sun_path) + 1 + length) == 0 &&
                          write(raw.Get(), &header, sizeof header) == sizeof header;
        return sent ? std::move(raw) : FileDescriptor();
    }

    static void Pump() {
        // processEvents does not wait, and what one pass queues may need another pass to run.
        for (int pass = 0; pass < 5; ++pass) QCoreApplication::processEvents();
    }

    // Until `count` messages have come, in a loop that really waits.
    void RunUntil(size_t count) {
        QEventLoop loop;
        fOnMessage = [&] {
            // Quits only at the moment of equality: were `count` reached before the call, the loop
            // would run until the timeout.
            if (fReceived.size() == count) loop.quit();
        };
        QTimer::singleShot(std::chrono::seconds(int(kPatience)), &loop, &QEventLoop::quit);
        loop.exec();
        // The hook refers to the local loop and must not outlive it.
        fOnMessage = nullptr;
    }

    int fArgumentCount = 0;
    // QCoreApplication keeps a reference to the argument count, so that member is declared first.
    // The descriptors are noted after the application is made, so that its own do not count as
    // leaks.
    QCoreApplication fApplication{fArgumentCount, nullptr};
    const std::set<int> fDescriptorsBefore = OpenDescriptors();
    const CFRef<CFStringRef> fName = AdoptCF(CFUUIDCreateString(nullptr, AdoptCF(CFUUIDCreate(nullptr)).Get()));
    CFRef<CFRunLoopSourceRef> fSource;
    std::vector<std::string> fReceived;
    std::function<void()> fOnMessage;
};

TEST_F(MessagePorts, CarryWholeMessagesInOrderFromAnotherProcess) {
    const std::string largest(kCFMessagePortMaxMessageSize, 'x');
    const pid_t child = StartChild([&] {
        const auto remote = Connect();
        // The third message is one byte too long and is refused at the sender, after which the
        // same remote must still carry the fourth. Hence four messages arrive from five sends.
        return Send(remote, 1, "a") == kCFMessagePortSuccess && Send(remote, 2, "") == kCFMessagePortSuccess &&
               Send(remote, 3, largest + 'x') == kCFMessagePortTransportError &&
               Send(remote, 4, largest) == kCFMessagePortSuccess && Send(Connect(), 5, "b") == kCFMessagePortSuccess;
    });
    // The loop runs before the child is waited for, as the child's largest send may need this side
    // to read.
    RunUntil(4);
    EXPECT_TRUE(Succeeds(child));
    EXPECT_TRUE(fReceived == (std::vector<std::string>{"1:a", "2:null", "4:" + largest, "5:b"}));
}

TEST_F(MessagePorts, WaitForTheLastModalScope) {
    {
        const CFRunLoopModalScope alert;
        // Each message has a connection of its own, so their order must hold across connections
        // too.
        for (SInt32 id = 0; id < 100; ++id) Send(Connect(), id, "m");
        {
            const CFRunLoopModalScope menu;
            Pump();
        }
        // The inner scope has ended, but the outer one must still hold everything back.
        Pump();
    }
    EXPECT_THAT(fReceived, IsEmpty());
    RunUntil(100);
    ASSERT_EQ(fReceived.size(), 100);
    for (SInt32 id = 0; id < 100; ++id) EXPECT_EQ(fReceived[id], std::to_string(id) + ":m");
}

TEST_F(MessagePorts, WaitForANestedLoopToEnd) {
    // Runs inside RunUntil's loop, which makes the loop below a nested one. Its pumping must not
    // deliver the message; the outer loop does so later.
    QTimer::singleShot(0, [&] {
        Send(Connect(), 1, "a");
        QEventLoop nested;
        QTimer::singleShot(0, &nested, [&] {
            Pump();
            nested.quit();
        });
        nested.exec();
        EXPECT_THAT(fReceived, IsEmpty());
    });
    RunUntil(1);
    EXPECT_THAT(fReceived, ElementsAre("1:a"));
}

TEST_F(MessagePorts, SurviveACalloutThatPumpsEventsRaisesOrInvalidatesItsSource) {
    const auto remote = Connect();
    for (SInt32 id = 1; id <= 3; ++id) Send(remote, id, "m");
    fOnMessage = [&] {
        if (fReceived.size() == 1) {
            // Pumping inside the callout must not start a second callout. The exception then must
            // not cost the second message, whose callout invalidates the source, so the third
            // never comes.
            Pump();
            EXPECT_EQ(fReceived.size(), 1);
            throw std::runtime_error("dropped");
        }
        CFRunLoopSourceInvalidate(fSource.Get());
        fSource = {};
    };
    Pump();
    EXPECT_THAT(fReceived, ElementsAre("1:m", "2:m"));
    EXPECT_EQ(Send(remote, 4, "no signal"), kCFMessagePortIsInvalid);
    EXPECT_FALSE(Connect());
}

TEST_F(MessagePorts, DropOversizedAndUnfinishedMessagesAndServeOthers) {
    const FileDescriptor oversized = SendRaw({1, kCFMessagePortMaxMessageSize + 1});
    // Announces ten bytes that never follow; the port must serve other senders meanwhile.
    const FileDescriptor stalled = SendRaw({2, 10});
    ASSERT_TRUE(oversized && stalled);
    const auto impatient = Connect();
    // Nothing reads while the loop stands still, so a message of the largest size cannot be sent
    // whole with no time to wait. The remote is unusable from then on.
    EXPECT_EQ(Send(impatient, 3, std::string(kCFMessagePortMaxMessageSize, 'x'), 0), kCFMessagePortSendTimeout);
    EXPECT_EQ(Send(impatient, 4, "a"), kCFMessagePortIsInvalid);
    Send(Connect(), 5, "b");
    Pump();
    EXPECT_THAT(fReceived, ElementsAre("5:b"));
    char byte;
    // Zero means that the port closed the connection; one still open would give -1 here.
    EXPECT_EQ(recv(oversized.Get(), &byte, 1, MSG_DONTWAIT), 0);
}

TEST_F(MessagePorts, HaveNothingToDoWithAnotherUser) {
    if (!CanActAsAnotherUser()) GTEST_SKIP() << kCannotActAsAnotherUser;
    // The bare write succeeds for the other user, yet its message must not reach the callout.
    ASSERT_TRUE(SucceedsAsAnotherUser([&] { return !Connect() && SendRaw({1, 0}); }));
    Send(Connect(), 2, "own");
    Pump();
    EXPECT_THAT(fReceived, ElementsAre("2:own"));
}

TEST_F(MessagePorts, RefuseATakenOrUnusableName) {
    // The first name is held by the fixture's port, the second is empty, and the third is longer
    // than a socket address can take.
    for (const auto& name : {fName, CFStringFromUTF8(""), CFStringFromUTF8(std::string(200, 'n'))}) {
        EXPECT_EQ(CFMessagePortCreateLocal(nullptr, name.Get(), Callout, nullptr), nullptr);
    }
}

TEST_F(MessagePorts, PassNoDescriptorToAProgramThatIsStarted) {
    const auto remote = Connect();
    // Lets the port accept the connection, so that the accepted descriptor is checked along with
    // the others.
    Pump();
    std::set<int> opened = OpenDescriptors();
    for (const int descriptor : fDescriptorsBefore) opened.erase(descriptor);
    ASSERT_FALSE(opened.empty());
    for (const int descriptor : opened) EXPECT_TRUE(fcntl(descriptor, F_GETFD) & FD_CLOEXEC);
}

}  // namespace
