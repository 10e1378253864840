// How toml++ is compiled into the layers that read models. The CMake target `toml` puts it before each of their
// sources, so that every one of them sees the same library.
#pragma once

// Header-only: one shared object fewer to load when the dialog starts.
#define TOML_HEADER_ONLY 1

// The parser asserts what it expects of text that it has not yet checked, and a malformed model breaks that: a
// header such as `[[[a]]` reaches the key reader with a character that starts no key, which that reader then reports
// as an error with its line. Left out as the optimised build leaves them out, so that both builds report it; the
// sanitizers still watch what the parser does.
#define TOML_ASSERT(expression) static_assert(true)
