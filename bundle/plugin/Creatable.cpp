/*
 * Gives counted objects their memory from the settings library's allocator, and ties a critical
 * region to a scope.
 */
#include "plugin/Creatable.h"

#include "support/Exceptions.h"
#include "support/Runtime.h"

void* CreatableProtocolUnique::operator new(size_t bytes) {
    void* block = QVGlobalAlloc(bytes);
    // Without this throw, a null block would reach the constructor, because a throwing operator
    // new is presumed never to answer null.
    if (!block) throw AQVInternalException("CRAlloc failed");
    return block;
}

void CreatableProtocolUnique::operator delete(void* block) noexcept { QVGlobalFree(block); }

ALightLockThreadsModel::ALightLockThreadsModel(UInt32* lockWord) : fLockWord(lockWord) {
    __begin_critical_region(fLockWord);
}

ALightLockThreadsModel::~ALightLockThreadsModel() { __end_critical_region(fLockWord); }
