// Owned: the handle of a platform object that has a disposing function of its own.
#pragma once

#include <memory>
#include <type_traits>

template <auto kDispose>
struct Disposer {
    void operator()(auto* object) const { kDispose(object); }
};

template <class Ref, auto kDispose>
using Owned = std::unique_ptr<std::remove_pointer_t<Ref>, Disposer<kDispose>>;
