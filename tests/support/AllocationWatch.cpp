/*
 * Replaces the malloc family for the whole executable, passing calls on to glibc and noting their
 * sizes in global atomics while a watch is held. The constructor clears the counters and turns
 * recording on, the destructor turns it off, and the accessors read what was gathered.
 */
#include "support/AllocationWatch.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <malloc.h>

// glibc's own allocator under the names it exports beside the public ones.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace {

// Constant-initialised, so usable by allocations made before any constructor runs; atomic because
// several threads may allocate at once.
std::atomic<bool> watching{false};
std::atomic<qint64> largest{0};
std::atomic<qint64> held{0};
std::atomic<qint64> peak{0};

void noteRequest(size_t size)
{
    if (!watching.load(std::memory_order_relaxed))
        return;
    // Sizes beyond qint64 are clamped. A failed exchange reloads seen, so the loop ends once
    // another thread has stored a value at least as large.
    const qint64 wanted = size > size_t(INT64_MAX) ? INT64_MAX : qint64(size);
    qint64 seen = largest.load(std::memory_order_relaxed);
    while (wanted > seen && !largest.compare_exchange_weak(seen, wanted, std::memory_order_relaxed)) {}
}

void noteHeld(void* pointer, bool taken)
{
    if (pointer == nullptr || !watching.load(std::memory_order_relaxed))
        return;
    const qint64 size = qint64(malloc_usable_size(pointer));
    // fetch_add returns the old value, so the change is added again: 100 held and 40 taken gives
    // 140.
    const qint64 now = held.fetch_add(taken ? size : -size, std::memory_order_relaxed) + (taken ? size : -size);
    qint64 seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {}
}

} // namespace

extern "C" {

void* malloc(size_t size)
{
    noteRequest(size);
    void* pointer = __libc_malloc(size);
    noteHeld(pointer, true);
    return pointer;
}

void* calloc(size_t count, size_t size)
{
    // A product that would overflow is noted as SIZE_MAX and not as its wrapped value.
    noteRequest(size != 0 && count > SIZE_MAX / size ? SIZE_MAX : count * size);
    void* pointer = __libc_calloc(count, size);
    noteHeld(pointer, true);
    return pointer;
}

void* realloc(void* pointer, size_t size)
{
    noteRequest(size);
    // Must precede the call: the old block's size can no longer be asked once realloc has freed
    // it.
    noteHeld(pointer, false);
    void* moved = __libc_realloc(pointer, size);
    // A failed realloc keeps the old block.
    noteHeld(moved != nullptr || size == 0 ? moved : pointer, true);
    return moved;
}

void free(void* pointer)
{
    noteHeld(pointer, false);
    __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size)
{
    noteRequest(size);
    void* pointer = __libc_memalign(alignment, size);
    noteHeld(pointer, true);
    return pointer;
}

void* aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size)
{
    void* pointer = memalign(alignment, size);
    if (pointer == nullptr)
        return ENOMEM;
    *result = pointer;
    return 0;
}

} // extern "C"

namespace corvane::test {

AllocationWatch::AllocationWatch()
{
    // Cleared before recording starts, so that no note of this watch is wiped.
    largest.store(0);
    held.store(0);
    peak.store(0);
    watching.store(true);
}

AllocationWatch::~AllocationWatch()
{
    watching.store(false);
}

qint64 AllocationWatch::largestRequest() const
{
    return largest.load();
}

qint64 AllocationWatch::peakHeld() const
{
    return peak.load();
}

} // namespace corvane::test
