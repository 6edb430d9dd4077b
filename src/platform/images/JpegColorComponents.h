#pragma once

#include <optional>

namespace corvane {

// How many colour components the first frame of the JPEG file open at `descriptor` stores
// (1 grey, 3 YCbCr or RGB, 4 CMYK or YCCK), read from its frame header without decoding. Only
// marker headers are read, with pread, so the descriptor's offset stays where it was. None when
// no frame header is found before the image data or within a bounded number of segments.
std::optional<int> jpegColorComponentCount(int descriptor);

} // namespace corvane
