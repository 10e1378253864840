#include "support/AMutex.h"

#include "support/Exceptions.h"

AMutex::ALock::ALock(AMutex* mutex, long timeoutMilliseconds) {
    if (!mutex) return;
    fLock = std::unique_lock(mutex->fMutex, std::defer_lock);
    if (timeoutMilliseconds == kNoTimeout) {
        fLock.lock();
    } else if (!fLock.try_lock_for(std::chrono::milliseconds(timeoutMilliseconds))) {
        throw AQVNotReadyException("Timed out in AMutex::ALock");
    }
}
