// The benchmark's counting allocator: global operator new is replaced so
// that allocations made on the counting thread, outside the GL driver, are
// counted.
#pragma once

namespace alloccount {

// Counts allocations on the calling thread from now on.
void countThisThread();
unsigned long allocations();
void reset();
// While on, every counted allocation also prints its call stack to stderr.
void setTracing(bool on);

}  // namespace alloccount
