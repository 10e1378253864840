// A child process that is talked to through its standard input and output.
#pragma once

#include <chrono>

#include "foundation/Types.h"

// How long the host waits for a child, at most.
struct AChildPatience {
    // For each read, and for Wait.
    std::chrono::milliseconds answer;
    // For End: after the pipes are closed, and again after each signal.
    std::chrono::milliseconds exit;
};

// Once a read has failed all later reads fail, and likewise for writes. A "long" is four bytes in the host's order.
//
// No operation blocks for long: each read and each wait has a limit, beyond which the child counts as failed.
class IExternProcess {
public:
    // What Wait answers for a child that was still running when the host stopped waiting.
    static constexpr int kStillRunning = -1;

    // These answer false when the child has ended or has closed its input.
    virtual bool Write(const void* bytes, int count) = 0;
    virtual bool WriteLong(SInt32 value) = 0;

    // These wait until everything has arrived, and answer false when the child's output ends before that, or when the
    // child is slower than the limit of a read.
    virtual bool Read(void* outBytes, int count) = 0;
    virtual bool ReadLong(SInt32& outValue) = 0;
    // From here on the child's writes fail, where they might have blocked for good on a pipe that nobody reads.
    virtual void StopReading() = 0;

    // Waits until the child has ended, no longer than a read would, also once the host is ending, and leaves it to be
    // reaped. Answers its status word as waitpid gives it, or else kStillRunning.
    virtual int Wait() = 0;
    virtual bool IsRunning() = 0;
    // Closes the child's pipes and lets it go, to be ended without the host waiting: it is given a moment to end, then
    // its process group SIGTERM, and if need be SIGKILL, and then so is what it has left running in its group
    // (EndChildLater). Afterwards IsRunning answers false, and Wait kStillRunning unless the child had ended before.
    virtual void End() = 0;

    virtual ~IExternProcess() = default;
};
