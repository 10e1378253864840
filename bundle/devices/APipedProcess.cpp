#include "devices/APipedProcess.h"

#include <fcntl.h>
#include <sys/wait.h>

#include <cerrno>

#include "foundation/ChildReaper.h"
#include "support/Exceptions.h"

namespace {

constexpr int kFirstOwnDescriptor = STDERR_FILENO + 1;
constexpr int kLastDescriptorClosedInChild = 127;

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

// The child borrows the host's memory until the exec, so only system calls are allowed here.
[[noreturn]] void BecomeChild(const char* path, const char* const* arguments, const Pipe& input, const Pipe& output) {
    if (input.readEnd) dup2(input.readEnd.Get(), STDIN_FILENO);
    if (output.writeEnd) dup2(output.writeEnd.Get(), STDOUT_FILENO);
    for (int descriptor = kFirstOwnDescriptor; descriptor <= kLastDescriptorClosedInChild; ++descriptor) {
        close(descriptor);
    }
    _exit(execvp(path, const_cast<char* const*>(arguments)));
}

}  // namespace

APipedProcess::APipedProcess(const char* path, const char* const* arguments, bool pipeToInput, bool pipeFromOutput) {
    ReapAbandonedChildren();
    if (!path || access(path, X_OK) != 0) throw AQVInternalException("Cannot find executable");

    Pipe input = pipeToInput ? MakePipe() : Pipe();
    Pipe output = pipeFromOutput ? MakePipe() : Pipe();
    // A full fork would have the host fault in each page that it writes afterwards: a tenth of the dialog's start-up.
    const pid_t child = vfork();
    if (child == 0) BecomeChild(path, arguments, input, output);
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
    return fInputStream && fInputStream->read(static_cast<char*>(outBytes), count).good();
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
    if (std::exchange(fRunning, false)) TEMP_FAILURE_RETRY(waitpid(fPid, &fStatus, 0));
    return fStatus;
}

bool APipedProcess::IsRunning() {
    if (fRunning && waitpid(fPid, &fStatus, WNOHANG) > 0) fRunning = false;
    return fRunning;
}
