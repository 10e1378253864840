// Reference counting for the objects that the class registries create, and ACreatableRef, which owns one reference.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

#include "foundation/Types.h"

// A new object has the count 1, and the release that brings it to 0 destroys the object.
class CreatableProtocolUnique {
public:
    CreatableProtocolUnique(const CreatableProtocolUnique&) = delete;
    CreatableProtocolUnique& operator=(const CreatableProtocolUnique&) = delete;
    virtual ~CreatableProtocolUnique() = default;

    // Each answers the count after the call.
    virtual SInt32 AddRef() = 0;
    virtual SInt32 Release() = 0;
    virtual SInt32 GetRefCount() const = 0;

    // The memory is the settings library's. Raises AQVInternalException when it has none.
    static void* operator new(size_t bytes);
    static void operator delete(void* block) noexcept;

protected:
    CreatableProtocolUnique() = default;
};

// Holds a lock word for the length of a scope. It is not recursive.
class ALightLockThreadsModel {
public:
    explicit ALightLockThreadsModel(UInt32* lockWord);
    ~ALightLockThreadsModel();
    ALightLockThreadsModel(const ALightLockThreadsModel&) = delete;
    ALightLockThreadsModel& operator=(const ALightLockThreadsModel&) = delete;

private:
    UInt32* fLockWord;
};

// Implements the counting of an interface that derives from CreatableProtocolUnique.
template <class Interface>
class ACreatable : public Interface {
public:
    SInt32 AddRef() final { return ChangeCount(1); }

    SInt32 Release() final {
        const SInt32 count = ChangeCount(-1);
        if (count == 0) {
            OnRelease();
            delete this;
        }
        return count;
    }

    SInt32 GetRefCount() const final {
        const ALightLockThreadsModel lock(&fLock);
        return fRefCount;
    }

protected:
    // Runs at the last release, while the object is still whole.
    virtual void OnRelease() noexcept {}

private:
    SInt32 ChangeCount(SInt32 change) {
        const ALightLockThreadsModel lock(&fLock);
        return fRefCount += change;
    }

    SInt32 fRefCount = 1;
    mutable UInt32 fLock = 0;
};

inline void AddRefCreatable(CreatableProtocolUnique* object) {
    if (object) object->AddRef();
}

inline void ReleaseCreatable(CreatableProtocolUnique* object) {
    if (object) object->Release();
}

template <class T>
class ACreatableRef {
public:
    ACreatableRef() = default;
    ACreatableRef(const ACreatableRef& other) : fObject(RetainCreatable(other)) {}
    ACreatableRef(ACreatableRef&& other) noexcept : fObject(DetachCreatable(other)) {}
    template <std::derived_from<T> Derived>
    ACreatableRef(ACreatableRef<Derived> other) noexcept : fObject(DetachCreatable(other)) {}
    ~ACreatableRef() { ReleaseCreatable(fObject); }

    ACreatableRef& operator=(ACreatableRef other) noexcept {
        std::swap(fObject, other.fObject);
        return *this;
    }

    // Takes over the caller's reference.
    static ACreatableRef Adopt(T* object) {
        ACreatableRef ref;
        ref.fObject = object;
        return ref;
    }

    // Adds a reference to a borrowed object, which may be null.
    static ACreatableRef Retain(T* object) {
        AddRefCreatable(object);
        return Adopt(object);
    }

    T* Get() const { return fObject; }
    T* operator->() const { return fObject; }
    T& operator*() const { return *fObject; }
    explicit operator bool() const { return fObject != nullptr; }

    // Both hand the caller a reference: a new one, or the handle's own.
    [[nodiscard]] friend T* RetainCreatable(const ACreatableRef& ref) {
        AddRefCreatable(ref.fObject);
        return ref.fObject;
    }
    [[nodiscard]] friend T* DetachCreatable(ACreatableRef& ref) { return std::exchange(ref.fObject, nullptr); }

private:
    T* fObject = nullptr;
};
