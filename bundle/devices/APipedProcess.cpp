#include "devices/APipedProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>

#include "foundation/ChildReaper.h"
#include "support/Exceptions.h"

namespace {

constexpr int kFirstOwnDescriptor = STDERR_FILENO + 1;
// Where close_range is missing, and the host sets no limit on descriptors.
constexpr rlim_t kMostDescriptors = 1 << 20;

struct Pipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

// In a host that runs without a standard descriptor a pipe takes its number, and the child's dup2 would clobber it.
FileDescriptor AboveStandardDescriptors(FileDescriptor end) {
    if (end.Get() >= kFirstOwnDescriptor) return end;
    return FileDescriptor(fcntl(end.Get(), F_DUPFD_CLOEXEC, kFirstOwnDescriptor));
}

Pipe MakePipe() {
    if (int ends[2]; pipe2(ends, O_CLOEXEC) == 0) {
        Pipe made{AboveStandardDescriptors(FileDescriptor(ends[0])), AboveStandardDescriptors(FileDescriptor(ends[1]))};
        if (made.readEnd && made.writeEnd) return made;
    }
    throw AQVInternalException("Pipe creation error");
}

FileDescriptor OpenNullInput() {
    FileDescriptor input = AboveStandardDescriptors(FileDescriptor(open("/dev/null", O_RDONLY | O_CLOEXEC)));
    if (!input) throw AQVInternalException("Process creation error");
    return input;
}

// Descriptors that the host has opened without O_CLOEXEC, and those of other threads between their open and fcntl.
void CloseDescriptorsFrom(int first) {
    if (close_range(first, ~0U, 0) == 0) return;
    rlimit limit{};
    const rlim_t end =
        getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : kMostDescriptors;
    for (rlim_t descriptor = first; descriptor < std::min(end, kMostDescriptors); ++descriptor) close(int(descriptor));
}

// The child borrows the host's memory until the exec, so only system calls are allowed here.
[[noreturn]] void BecomeChild(const char* path, const char* const* arguments, const Pipe& input,
                              const FileDescriptor& nullInput, const Pipe& output) {
    dup2(input.readEnd ? input.readEnd.Get() : nullInput.Get(), STDIN_FILENO);
    if (output.writeEnd) dup2(output.writeEnd.Get(), STDOUT_FILENO);
    CloseDescriptorsFrom(kFirstOwnDescriptor);
    _exit(execvp(path, const_cast<char* const*>(arguments)));
}

}  // namespace

APipedProcess::APipedProcess(const char* path, const char* const* arguments, bool pipeToInput, bool pipeFromOutput,
                             AChildPatience patience)
    : fPatience(patience) {
    ReapAbandonedChildren();
    if (!path || access(path, X_OK) != 0) throw AQVInternalException("Cannot find executable");

    Pipe input = pipeToInput ? MakePipe() : Pipe();
    Pipe output = pipeFromOutput ? MakePipe() : Pipe();
    // A child that is sent no requests must not take what is typed at the host.
    const FileDescriptor nullInput = pipeToInput ? FileDescriptor() : OpenNullInput();
    // A full fork would have the host fault in each page that it writes afterwards: a tenth of the dialog's start-up.
    const pid_t child = vfork();
    if (child == 0) BecomeChild(path, arguments, input, nullInput, output);
    if (child < 0) throw AQVInternalException("Process creation error");
    fPid = child;

    fReadFd = std::move(output.readEnd);
    fWriteFd = std::move(input.writeEnd);
    if (fReadFd) fInputStream.emplace(fReadFd.Get());
    if (fWriteFd) fOutputStream.emplace(fWriteFd.Get());
}

APipedProcess::~APipedProcess() {
    ClosePipes();
    if (fRunning) AbandonChild(fPid);
}

void APipedProcess::ClosePipes() {
    StopReading();
    fOutputStream.reset();
    fWriteFd = {};
}

bool APipedProcess::Write(const void* bytes, int count) {
    return fOutputStream && IsRunning() && fOutputStream->write(static_cast<const char*>(bytes), count).flush().good();
}

bool APipedProcess::WriteLong(SInt32 value) { return Write(&value, sizeof value); }

bool APipedProcess::Read(void* outBytes, int count) {
    if (!fInputStream) return false;
    fInputStream->GetBuffer().SetDeadline(PipeClock::now() + fPatience.answer);
    return fInputStream->read(static_cast<char*>(outBytes), count).good();
}

bool APipedProcess::ReadLong(SInt32& outValue) {
    SInt32 value = 0;
    if (!Read(&value, sizeof value)) return false;
    outValue = value;
    return true;
}

void APipedProcess::StopReading() {
    fInputStream.reset();
    fReadFd = {};
}

int APipedProcess::Wait() {
    if (fRunning && AwaitChildEnd(fPid, PipeClock::now() + fPatience.answer, fStatus)) fRunning = false;
    return fRunning ? kStillRunning : fStatus;
}

bool APipedProcess::IsRunning() {
    if (fRunning && waitpid(fPid, &fStatus, WNOHANG) > 0) fRunning = false;
    return fRunning;
}

void APipedProcess::End() {
    ClosePipes();
    if (!IsRunning()) return;
    EndChildLater(fPid, fPatience.exit);
    fRunning = false;
    fStatus = kStillRunning;
}
