// What a CFStringRef points to: one block with the characters at its end. For the foundation's own sources only.
#pragma once

#include <algorithm>
#include <string_view>

#include "foundation/CFObject.h"

struct CFStringObject final : CFObject {
    // `text` is UTF-16, or ASCII in chars.
    template <class Char>
    static CFStringRef Create(std::basic_string_view<Char> text) {
        void* block = ::operator new(sizeof(CFStringObject) + (text.size() + 1) * sizeof(UniChar));
        return ::new (block) CFStringObject(text);
    }
    // Unsized, since the block is larger than the class.
    static void operator delete(void* block) { ::operator delete(block); }

    std::u16string_view View() const { return {reinterpret_cast<const UniChar*>(this + 1), fLength}; }

    size_t Hash() const {
        if (fHash == 0) fHash = std::hash<std::u16string_view>()(View());
        return fHash;
    }

    bool Equals(const CFObject& other) const override {
        return View() == static_cast<const CFStringObject&>(other).View();
    }

private:
    template <class Char>
    explicit CFStringObject(std::basic_string_view<Char> text) : CFObject(CFStringGetTypeID()), fLength(text.size()) {
        *std::copy(text.begin(), text.end(), reinterpret_cast<UniChar*>(this + 1)) = 0;
    }

    size_t fLength;
    // 0 until the string is first used as a key.
    mutable size_t fHash = 0;
};
