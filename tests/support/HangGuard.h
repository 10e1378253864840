// Ends the test program with a failure when the test has not let it go in time, so that a hang fails that test alone.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class HangGuard {
public:
    explicit HangGuard(std::chrono::seconds patience = std::chrono::seconds(60))
        : fWatcher([this, patience] {
              std::unique_lock lock(fMutex);
              if (fReleased.wait_for(lock, patience, [this] { return fDone; })) return;
              std::fprintf(stderr, "Hung: the test has not finished within %lld s.\n",
                           static_cast<long long>(patience.count()));
              std::_Exit(EXIT_FAILURE);
          }) {}
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    ~HangGuard() {
        {
            const std::lock_guard lock(fMutex);
            fDone = true;
        }
        fReleased.notify_one();
        fWatcher.join();
    }

private:
    std::mutex fMutex;
    std::condition_variable fReleased;
    bool fDone = false;
    std::thread fWatcher;
};
