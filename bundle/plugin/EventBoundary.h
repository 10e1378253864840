// The guard of an event handler: no exception may reach the toolbox.
#pragma once

#include <new>

#include "support/Exceptions.h"

// The status that `work` answers, or the one that stands for what it raises.
template <class Work>
OSStatus AtEventBoundary(Work&& work) noexcept {
    try {
        return work();
    } catch (const AQVException& exception) {
        return exception.GetCode();
    } catch (const std::bad_alloc&) {
        return memFullErr;
    } catch (...) {
        return kPMGeneralError;
    }
}
