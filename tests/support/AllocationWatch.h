#pragma once

#include <QtGlobal>

namespace corvane::test {

// What the process allocates through malloc and its kin while a watch is held, from any thread
// and any library (the decoders' own allocations among them): a test executable that links this
// counts every allocation. One watch at a time.
class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // The largest single request, granted or not.
    qint64 largestRequest() const;
    // The most held at once beyond what was held when the watch began (memory freed that was
    // taken before counts against it).
    qint64 peakHeld() const;
};

// What reading a picture file of `fileSize` bytes that holds `pixelCount` pixels may allocate:
// a few times the file and its pixels, beyond the decoders' fixed buffers.
inline qint64 pictureAllocationBound(qint64 fileSize, qint64 pixelCount)
{
    return 16 * 1024 * 1024 + 4 * fileSize + 16 * pixelCount;
}

} // namespace corvane::test
