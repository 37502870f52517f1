// The benchmark's counting allocator: global operator new is replaced so
// that allocations made on the counting thread, outside the GL driver, are
// counted.
#pragma once

namespace alloccount {

// Counts allocations on the calling thread from now on.
void countThisThread();
unsigned long allocations();
void reset();

}  // namespace alloccount
