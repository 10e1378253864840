// A mutex that can be waited for with a time limit.
#pragma once

#include <mutex>

class AMutex {
public:
    // Holds the mutex for its lifetime. Raises AQVNotReadyException when the time runs out.
    class ALock {
    public:
        static constexpr long kNoTimeout = -1;

        // A null mutex locks nothing.
        ALock(AMutex* mutex, long timeoutMilliseconds);

    private:
        std::unique_lock<std::recursive_timed_mutex> fLock;
    };

private:
    std::recursive_timed_mutex fMutex;
};
