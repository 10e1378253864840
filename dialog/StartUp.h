// Settings of the process, made as it starts: those that make limits and closed descriptors errors rather than deaths
// or hangs, and those that make the dialog open sooner (measure with scripts/bench before changing these).
#pragma once

#include <string>
#include <thread>

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, before anything else takes its number: a reader of
// standard input would otherwise wait on what the event loop opened for itself, and a line on standard error land in
// a file. Answers false, with errno set, when one could not be opened as its number.
[[nodiscard]] bool OpenMissingStandardDescriptors() noexcept;

// Opening holds this many descriptors at once beside those that were open at start, as measured with the painting
// threads' two: the bundle's files, the model, fontconfig's, the device tool's and the ticket's writer. Where fewer
// are free, a file of a pane could not be read and the dialog would open without that pane and print, so it ends
// instead; and before fontconfig starts, which writes a complaint of its own on standard error.
inline constexpr int kDescriptorsNeeded = 14;

// Empty when the limit on open files leaves kDescriptorsNeeded free, or cannot be told; else the line that says so.
[[nodiscard]] std::string FindTooFewDescriptors();

// A write beyond the file-size limit then fails with EFBIG, which is reported as a full disk is, rather than ending the
// program. The signal is caught, not ignored: an ignored one would be inherited by every tool that the dialog starts.
void LetWritesFailBeyondTheFileSizeLimit() noexcept;

// Qt splits a large fill or image conversion over its global thread pool and waits for every part; a thread that the
// pool cannot start leaves its part undone for good, and the painting waits for ever. So the pool gets its threads
// now, only as many as threads of the dialog's own have shown can start and as the descriptors for their event loops
// allow, keeps them, and starts no other: no limit that the dialog meets later, on processes, memory or descriptors,
// stops its painting. Answers false, with errno set, when not even one can start, and the dialog cannot paint at all.
// Needs the QApplication.
[[nodiscard]] bool KeepPaintingThreads();
inline constexpr char kNoPaintingThread[] = "No thread can be started to paint the dialog: ";

// Each thread that allocates is given a heap arena of its own, up to eight for each processor, and each arena beyond
// the main one reserves 64 MiB of address space as it is made, in a mapping of twice that trimmed to an aligned half.
// Under an address-space limit an arena that cannot reserve is not made and its thread shares another; one that can
// leaves too little for what comes after it, and fontconfig crashes where an allocation fails. So the space that
// opening needs rose and fell as the limit rose. Under such a limit the heap keeps to the main arena, which reserves
// nothing beyond what it holds. As the threads then wait for its lock, that costs opening about a sixth of its time,
// so without a limit the arenas stay as they are. A bound that the user sets with MALLOC_ARENA_MAX or GLIBC_TUNABLES
// is kept.
//
// Opening spends more time in page faults than in any code. This sets the heap's size to what opening needs, keeping
// the picture-sized buffers that come and go inside it, and has another thread fault its pages in while this one goes
// on; the result joins that thread, and is empty where no thread could be started or the process runs on one processor.
[[nodiscard]] std::jthread PrepareHeap();

// Whether the process may run on only one processor, where a thread that does opening's work beside the main one
// gains no time and costs its start, its stack and its heap arena.
[[nodiscard]] bool RunsOnOneProcessor() noexcept;
