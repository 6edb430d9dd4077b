#pragma once

#include <QString>
#include <QtGlobal>

namespace corvane {

enum class ByteCountStyle {
    file, // units of 1,000, as disk sizes are shown
    memory, // units of 1,024, as memory sizes are shown
};

struct ByteCountFormat {
    ByteCountStyle style = ByteCountStyle::file;
    // When false, zero is written as a number ("0 bytes") instead of "Zero KB".
    bool allowsNonnumericFormatting = true;
};

// The one way byte counts are shown to people: "Zero KB", "1 byte", "999 bytes", "1 KB",
// kilobytes whole, megabytes with at most one decimal, larger units with at most two,
// trailing zeros dropped ("1.2 GB", "2 GB"); a negative count gets a leading minus.
QString formatByteCount(qint64 bytes, ByteCountFormat format = {});

} // namespace corvane
