// Settings of the process that make the dialog open sooner. Measure with scripts/bench before changing them.
#pragma once

#include <thread>

// Opening spends more time in page faults than in any code. This sets the heap's size to what opening needs, keeping
// the picture-sized buffers that come and go inside it, and has another thread fault its pages in while this one goes
// on; the result joins that thread.
[[nodiscard]] std::jthread PrepareHeap();
