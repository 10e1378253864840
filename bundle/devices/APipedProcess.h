// Runs an executable as a child process, with pipes to its standard input and from its standard output. The child is
// the platform's ChildProcess: it leads a group of its own and dies with the thread that starts it, the dialog's.
#pragma once

#include <optional>

#include "devices/IExternProcess.h"
#include "devices/PipeStreams.h"
#include "foundation/ChildProcess.h"
#include "foundation/FileDescriptor.h"

class APipedProcess final : public IExternProcess {
public:
    // `arguments` begins with the program's name and ends with null. Where the child gets no pipe to its standard input
    // it reads /dev/null, and where it gets none from its output it shares the host's; it inherits no other descriptor.
    // Raises AQVInternalException when it cannot be started.
    APipedProcess(const char* path, const char* const* arguments, bool pipeToInput, bool pipeFromOutput,
                  AChildPatience patience);
    // Neither waits nor signals: the child notices the closed pipes, and some time after it has ended what it has left
    // in its group is ended and it is reaped (AbandonChild).
    ~APipedProcess() override;

    bool Write(const void* bytes, int count) override;
    bool WriteLong(SInt32 value) override;
    bool Read(void* outBytes, int count) override;
    bool ReadLong(SInt32& outValue) override;
    void StopReading() override;
    int Wait() override;
    bool IsRunning() override;
    void End() override;

private:
    void ClosePipes();

    FileDescriptor fReadFd;
    FileDescriptor fWriteFd;
    // Empty once it has been handed on to be ended.
    ChildProcess fChild;
    std::optional<basic_ipipestream<char>> fInputStream;
    std::optional<basic_opipestream<char>> fOutputStream;
    bool fRunning = true;
    int fStatus = 0;
    AChildPatience fPatience;
};
