#include "platform/images/JpegColorComponents.h"

#include <cerrno>
#include <cstdint>

#include <unistd.h>

namespace corvane {

namespace {

constexpr int jpegSegmentLimit = 1024; // far beyond what any encoder writes before the frame

bool jpegReadAt(int descriptor, off_t offset, unsigned char* bytes, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(descriptor, bytes + done, count - done, offset + off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += size_t(got);
    }
    return true;
}

bool isJpegFrameMarker(unsigned char marker)
{
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool isJpegStandaloneMarker(unsigned char marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

} // namespace

std::optional<int> jpegColorComponentCount(int descriptor)
{
    unsigned char bytes[10];
    if (!jpegReadAt(descriptor, 0, bytes, 2) || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    off_t offset = 2;
    for (int segment = 0; segment < jpegSegmentLimit; ++segment) {
        if (!jpegReadAt(descriptor, offset, bytes, 2) || bytes[0] != 0xFF)
            return std::nullopt;
        const unsigned char marker = bytes[1];
        if (marker == 0xFF) { // fill byte before a marker
            offset += 1;
            continue;
        }
        if (isJpegStandaloneMarker(marker)) {
            offset += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // image data or its end reached without a frame
            return std::nullopt;
        if (!jpegReadAt(descriptor, offset + 2, bytes, 2))
            return std::nullopt;
        const int length = (bytes[0] << 8) | bytes[1];
        if (length < 2)
            return std::nullopt;
        if (isJpegFrameMarker(marker)) {
            // Length, precision, height, width, then the component count.
            if (length < 8 || !jpegReadAt(descriptor, offset + 2, bytes, 8))
                return std::nullopt;
            return int(bytes[7]);
        }
        offset += 2 + length;
    }
    return std::nullopt;
}

} // namespace corvane
