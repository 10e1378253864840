#include "devices/APipedProcess.h"

#include <fcntl.h>

#include "foundation/ChildReaper.h"
#include "support/Exceptions.h"

namespace {

struct Pipe {
    FileDescriptor readEnd;
    FileDescriptor writeEnd;
};

Pipe MakePipe() {
    if (int ends[2]; pipe2(ends, O_CLOEXEC) == 0) return {FileDescriptor(ends[0]), FileDescriptor(ends[1])};
    throw AQVInternalException("Pipe creation error");
}

FileDescriptor OpenNullInput() {
    FileDescriptor input(open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!input) throw AQVInternalException("Process creation error");
    return input;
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
    fChild = ChildProcess::Start(path, arguments, input.readEnd ? input.readEnd.Get() : nullInput.Get(),
                                 output.writeEnd ? output.writeEnd.Get() : -1);
    if (!fChild) throw AQVInternalException("Process creation error");

    // The child's ends are put in place by the platform, whatever their numbers; those kept here are kept off the
    // standard numbers, which the host's own output would reach.
    fReadFd = AboveStandardDescriptors(std::move(output.readEnd));
    fWriteFd = AboveStandardDescriptors(std::move(input.writeEnd));
    if (fReadFd) fInputStream.emplace(fReadFd.Get());
    if (fWriteFd) fOutputStream.emplace(fWriteFd.Get());
}

APipedProcess::~APipedProcess() {
    ClosePipes();
    if (fChild) AbandonChild(std::move(fChild), fPatience.exit);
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
    // A host that is ending has no more use for the child's end than for its answers.
    if (fRunning && fChild.AwaitEndAsAnswer(PipeClock::now() + fPatience.answer, fStatus)) fRunning = false;
    return fRunning ? kStillRunning : fStatus;
}

bool APipedProcess::IsRunning() {
    if (fRunning && fChild.AwaitEnd(PipeClock::time_point(), fStatus)) fRunning = false;
    return fRunning;
}

void APipedProcess::End() {
    ClosePipes();
    // One that has ended may still have left something running in its group.
    if (IsRunning()) fStatus = kStillRunning;
    fRunning = false;
    if (fChild) EndChildLater(std::move(fChild), fPatience.exit);
}
