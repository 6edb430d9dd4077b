#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace corvane {

// What the frame header of a JPEG file declares, read from the segments before its first scan
// without decoding anything.
struct JpegFrameHeader {
    struct Component {
        int horizontalSampling = 1; // 1 to 4
        int verticalSampling = 1;
    };

    int marker = 0; // the frame's marker, 0xC0 to 0xCF
    int width = 0; // at least 1
    int height = 0;
    std::vector<Component> components; // 1 grey, 3 YCbCr or RGB, 4 CMYK or YCCK
    int firstScanComponentCount = 0; // how many components the first scan holds

    bool isProgressive() const;
    // Whether the decoder keeps every coefficient of the picture until the last scan: a
    // progressive frame, or a first scan that holds only some of the components.
    bool keepsWholeImageCoefficients() const;
    // What those coefficients take: 64 of two bytes for every block of every component.
    qint64 coefficientBytes() const;
};

// The frame header of the JPEG file open at `descriptor` of `fileSize` bytes, read with pread up
// to its first scan, so the descriptor's offset stays where it was. Bytes between segments are
// skipped as the decoder skips them. None when the file does not begin as JPEG, when a segment
// declares more than what is left of the file, when the frame header is malformed (no side of 0,
// sampling factors 1 to 4), or when no frame and scan header come before the end.
std::optional<JpegFrameHeader> readJpegFrameHeader(int descriptor, qint64 fileSize);
// The same for a JPEG held in memory.
std::optional<JpegFrameHeader> readJpegFrameHeader(QByteArrayView jpeg);

} // namespace corvane
