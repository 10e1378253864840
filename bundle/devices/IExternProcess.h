// A child process that is talked to through its standard input and output.
#pragma once

#include "foundation/Types.h"

// Once a read has failed all later reads fail, and likewise for writes. A "long" is four bytes in the host's order.
class IExternProcess {
public:
    // These answer false when the child has ended or has closed its input.
    virtual bool Write(const void* bytes, int count) = 0;
    virtual bool WriteLong(SInt32 value) = 0;

    // These block until everything has arrived, and answer false when the child's output ends before that.
    virtual bool Read(void* outBytes, int count) = 0;
    virtual bool ReadLong(SInt32& outValue) = 0;
    // From here on the child's writes fail, where they might have blocked for good on a pipe that nobody reads.
    virtual void StopReading() = 0;

    // Blocks until the child has ended. Answers the status word of waitpid.
    virtual int Wait() = 0;
    virtual bool IsRunning() = 0;

    virtual ~IExternProcess() = default;
};
