/*
 * Walks a JPEG's segments from the start up to its first scan and reports the frame's size,
 * sampling factors and the number of components in that scan. One walker serves files and memory
 * alike, because JpegCursor hides where the bytes come from. The frame header must come before the
 * scan header, and a result is returned only once both were read. From it the methods of
 * JpegFrameHeader work out whether the decoder has to hold all coefficients and how many bytes
 * they take.
 */
#include "platform/images/JpegFrameHeader.h"

#include <QByteArrayView>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace corvane {

namespace {

// Far beyond what any encoder writes before the first scan.
constexpr int jpegSegmentLimit = 65536;

// Reads the file forward through a small buffer, so that bytes skipped one at a time cost no
// read each.
class JpegCursor {
public:
    JpegCursor(int descriptor, qint64 fileSize)
        : descriptor_(descriptor)
        , fileSize_(fileSize)
    {
    }
    explicit JpegCursor(QByteArrayView bytes)
        : fileSize_(bytes.size())
        , memory_(bytes)
        , inMemory_(true)
    {
    }

    qint64 offset() const { return offset_; }
    qint64 left() const { return fileSize_ - offset_; }
    // Moves without reading or checking; next() notices an offset outside the file or the buffer.
    // A negative count steps back.
    void skip(qint64 count) { offset_ += count; }

    bool next(unsigned char* byte)
    {
        if (inMemory_) {
            if (offset_ < 0 || offset_ >= fileSize_)
                return false;
            *byte = static_cast<unsigned char>(memory_[offset_++]);
            return true;
        }
        // The offset can also lie before the buffer: a peek() that crossed the buffer's end has
        // refilled it, and then stepped back.
        if (offset_ < bufferStart_ || offset_ >= bufferStart_ + bufferLength_) {
            if (!fill())
                return false;
        }
        *byte = buffer_[offset_ - bufferStart_];
        ++offset_;
        return true;
    }

    // `count` bytes from the current offset, which stays.
    bool peek(unsigned char* bytes, qint64 count)
    {
        for (qint64 index = 0; index < count; ++index) {
            if (!next(bytes + index))
                return false;
        }
        offset_ -= count;
        return true;
    }

private:
    // Refills from the current offset, so the wanted byte is always buffer_[0] afterwards. pread
    // leaves the descriptor's own offset alone.
    bool fill()
    {
        if (offset_ >= fileSize_)
            return false;
        ssize_t got = -1;
        do {
            got = ::pread(descriptor_, buffer_, sizeof buffer_, off_t(offset_));
        } while (got < 0 && errno == EINTR);
        if (got <= 0)
            return false;
        bufferStart_ = offset_;
        bufferLength_ = qint64(got);
        return true;
    }

    int descriptor_ = -1;
    qint64 fileSize_;
    QByteArrayView memory_;
    bool inMemory_ = false;
    qint64 offset_ = 0;
    unsigned char buffer_[4096] = {};
    // File offset of buffer_[0]. The length of 0 makes the first next() fill the buffer.
    qint64 bufferStart_ = 0;
    qint64 bufferLength_ = 0;
};

bool isJpegFrameMarker(int marker)
{
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// These markers have no length field after them, so the walk must not try to read one.
bool isJpegStandaloneMarker(int marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

int bigEndian16(const unsigned char* bytes)
{
    return (bytes[0] << 8) | bytes[1];
}

// Number of 8-sample blocks along one side of a component, rounded up. For a side of 100 with a
// largest factor of 2, factor 2 gives (200 + 15) / 16 = 13 and factor 1 gives (100 + 15) / 16 = 7.
qint64 blocksAcross(qint64 side, int sampling, int largestSampling)
{
    const qint64 scaledUnits = qint64(largestSampling) * 8;
    return (side * sampling + scaledUnits - 1) / scaledUnits;
}

// The frame segment's body: precision, height, width, the component count and three bytes per
// component (identifier, sampling factors, quantisation table).
std::optional<JpegFrameHeader> parseJpegFrame(int marker, const unsigned char* body, int length)
{
    if (length < 6)
        return std::nullopt;
    JpegFrameHeader frame;
    frame.marker = marker;
    frame.height = bigEndian16(body + 1);
    frame.width = bigEndian16(body + 3);
    const int count = body[5];
    // A height of 0, which JPEG allows when a later segment supplies it, is refused, as the limits
    // need the size now. The length test covers the component bytes read below.
    if (frame.width == 0 || frame.height == 0 || count == 0 || length < 6 + 3 * count)
        return std::nullopt;
    for (int index = 0; index < count; ++index) {
        // One byte holds both factors: 0x21 means 2 horizontally and 1 vertically.
        const int sampling = body[6 + 3 * index + 1];
        const JpegFrameHeader::Component component{sampling >> 4, sampling & 0x0F};
        if (component.horizontalSampling < 1 || component.horizontalSampling > 4 || component.verticalSampling < 1
            || component.verticalSampling > 4)
            return std::nullopt;
        frame.components.push_back(component);
    }
    return frame;
}

} // namespace

bool JpegFrameHeader::isProgressive() const
{
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

// A first scan with fewer components than the frame means the rest follow in later scans, so even
// a non-progressive file needs its coefficients kept.
bool JpegFrameHeader::keepsWholeImageCoefficients() const
{
    return isProgressive() || firstScanComponentCount < int(components.size());
}

qint64 JpegFrameHeader::coefficientBytes() const
{
    // Starting at 1 keeps the divisor in blocksAcross above zero even without components.
    int largestHorizontal = 1;
    int largestVertical = 1;
    for (const Component& component : components) {
        largestHorizontal = std::max(largestHorizontal, component.horizontalSampling);
        largestVertical = std::max(largestVertical, component.verticalSampling);
    }
    qint64 blocks = 0;
    for (const Component& component : components)
        blocks += blocksAcross(width, component.horizontalSampling, largestHorizontal)
            * blocksAcross(height, component.verticalSampling, largestVertical);
    // A block has 64 coefficients of 2 bytes. A 16 by 16 picture with factors 2x2, 1x1 and 1x1 has
    // 4 + 1 + 1 = 6 blocks, or 768 bytes.
    return blocks * 64 * 2;
}

namespace {

std::optional<JpegFrameHeader> readJpegFrameHeaderThrough(JpegCursor& cursor)
{
    unsigned char bytes[2];
    if (!cursor.next(bytes) || !cursor.next(bytes + 1) || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    std::optional<JpegFrameHeader> frame;
    for (int segment = 0; segment < jpegSegmentLimit; ++segment) {
        // A marker is 0xFF, any number of fill bytes 0xFF, then its code; the decoder passes
        // over anything else before it.
        unsigned char byte = 0;
        do {
            if (!cursor.next(&byte))
                return std::nullopt;
        } while (byte != 0xFF);
        do {
            if (!cursor.next(&byte))
                return std::nullopt;
        } while (byte == 0xFF);
        const int marker = byte;
        // 0xFF 0x00 is an escaped data byte, not a marker. Such passes count towards the segment
        // limit too.
        if (marker == 0x00 || isJpegStandaloneMarker(marker))
            continue;
        if (marker == 0xD9) // the end before any scan
            return std::nullopt;
        if (!cursor.peek(bytes, 2))
            return std::nullopt;
        const int length = bigEndian16(bytes);
        // The length includes its own two bytes, and the cursor still stands on them, so it is
        // compared with everything left from there.
        if (length < 2 || length > cursor.left())
            return std::nullopt;
        if (isJpegFrameMarker(marker) || marker == 0xDA) {
            // Frame and scan headers are short: at most 8 + 3 * 255 bytes.
            unsigned char body[8 + 3 * 255];
            const int bodyLength = std::min(length - 2, int(sizeof body));
            cursor.skip(2);
            if (!cursor.peek(body, bodyLength))
                return std::nullopt;
            // Back to the length field, so that the skip by the full length below lands on the
            // next segment. With a length of 17 at offset 20 the body starts at 22 and the next
            // segment at 37.
            cursor.skip(-2);
            if (marker == 0xDA) {
                // A scan is accepted only after a frame. The bodyLength test comes before body[0],
                // which is unset when the segment is empty.
                if (!frame || bodyLength < 1 || body[0] == 0)
                    return std::nullopt;
                frame->firstScanComponentCount = body[0];
                return frame;
            }
            if (frame) // a second frame header belongs to no file the decoder reads
                return std::nullopt;
            frame = parseJpegFrame(marker, body, bodyLength);
            if (!frame)
                return std::nullopt;
        }
        cursor.skip(length);
    }
    // The segment limit ran out before a scan began, so even a frame already parsed is dropped.
    return std::nullopt;
}

} // namespace

std::optional<JpegFrameHeader> readJpegFrameHeader(int descriptor, qint64 fileSize)
{
    JpegCursor cursor(descriptor, fileSize);
    return readJpegFrameHeaderThrough(cursor);
}

std::optional<JpegFrameHeader> readJpegFrameHeader(QByteArrayView jpeg)
{
    JpegCursor cursor(jpeg);
    return readJpegFrameHeaderThrough(cursor);
}

} // namespace corvane
