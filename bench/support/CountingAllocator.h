#pragma once
// Heap allocations counted for the benchmark programs: include this header in exactly one source file of a
// program (each bench/*.cpp is its own program). It replaces the global operator new and delete; with
// TB_COUNT_C_ALLOCATOR defined before the include, malloc, calloc and realloc are counted as well (for code
// that allocates through the C allocator, such as the physics library).
//
//   const long before = BenchSupport::Allocations();
//   ... timed loop ...
//   state.counters["allocs_per_frame"] = ... BenchSupport::Allocations() - before ...

#include <atomic>
#include <cstdlib>
#include <new>

namespace BenchSupport {
inline std::atomic<long> g_allocations{0};
inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace BenchSupport

#ifdef TB_COUNT_C_ALLOCATOR
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
// Counted through glibc's own entry points.
void* malloc(std::size_t size) {
    BenchSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    BenchSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    BenchSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#endif

// Kept out of line: inlined into callers, the compiler would pair the free below with a new expression and
// warn about a mismatch that is not one.
[[gnu::noinline]] void* operator new(std::size_t size) {
#ifndef TB_COUNT_C_ALLOCATOR
    BenchSupport::g_allocations.fetch_add(1, std::memory_order_relaxed);  // else malloc counts it
#endif
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
