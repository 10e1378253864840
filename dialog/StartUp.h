// Settings of the process, made as it starts: those that make limits and closed descriptors errors rather than deaths
// or hangs, and those that make the dialog open sooner (measure with scripts/bench before changing these).
#pragma once

#include <thread>

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, before anything else takes its number: a reader of
// standard input would otherwise wait on what the event loop opened for itself, and a line on standard error land in
// a file. Answers false, with errno set, when one could not be opened as its number.
[[nodiscard]] bool OpenMissingStandardDescriptors() noexcept;

// A write beyond the file-size limit then fails with EFBIG, which is reported as a full disk is, rather than ending the
// program. The signal is caught, not ignored: an ignored one would be inherited by every tool that the dialog starts.
void LetWritesFailBeyondTheFileSizeLimit() noexcept;

// Opening spends more time in page faults than in any code. This sets the heap's size to what opening needs, keeping
// the picture-sized buffers that come and go inside it, and has another thread fault its pages in while this one goes
// on; the result joins that thread.
[[nodiscard]] std::jthread PrepareHeap();
