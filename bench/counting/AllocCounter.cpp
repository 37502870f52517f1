// Global operator new and delete over malloc, counting the allocations of
// the counting thread that are not made inside the GL driver.
#include "AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

#include "GLCounter.h"

namespace {

// Replaces the global operator new and delete with versions over malloc and free, and adds to one
// running total when a thread that opted in allocates outside a GL driver scope. The new forms
// reach allocate or allocateAligned, which call count before taking the memory, while the delete
// forms just free. The opt-in and tracing flags are thread-local, so countThisThread and
// setTracing act on the calling thread alone.
thread_local bool t_counting = false;
thread_local bool t_tracing = false;
unsigned long g_allocations = 0;

void count() {
    if (!t_counting || glcount::inDriver()) return;
    ++g_allocations;
    if (t_tracing) {
        t_tracing = false;  // the stack walk may allocate itself
        void* frames[24];
        const int n = backtrace(frames, 24);
        const char line[] = "--- allocation\n";
        (void)!write(2, line, sizeof line - 1);
        // Writes straight to the descriptor; backtrace_symbols would return its strings in
        // malloc'd memory.
        backtrace_symbols_fd(frames, n, 2);
        t_tracing = true;
    }
}

void* allocate(std::size_t size) {
    count();
    return std::malloc(size ? size : 1);  // null when out of memory
}

// Built without exceptions like everything else: a throwing new that runs
// out of memory stops the program.
void* orAbort(void* p) {
    if (!p) std::abort();
    return p;
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    count();
    const std::size_t a = static_cast<std::size_t>(align);
    return orAbort(std::aligned_alloc(a, (size + a - 1) / a * a));
}

}  // namespace

namespace alloccount {

void countThisThread() { t_counting = true; }
unsigned long allocations() { return g_allocations; }
void reset() { g_allocations = 0; }
void setTracing(bool on) { t_tracing = on; }

}  // namespace alloccount

void* operator new(std::size_t size) { return orAbort(allocate(size)); }
void* operator new[](std::size_t size) { return orAbort(allocate(size)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return operator new(size, t); }
void* operator new(std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
