// Settings of the process that make the dialog open sooner. Measure with scripts/bench before changing them.
#pragma once

// Opening spends more time in page faults than in any code. This takes the heap that it will need in one go, and keeps
// the picture-sized buffers that come and go inside it.
void PrepareHeap();

// Qt starts several threads to fill an area of the window's size, which takes longer than filling it.
void PaintOnOneThread();
