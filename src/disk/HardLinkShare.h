#pragma once

#include <QtGlobal>

namespace corvane {

// A file with several hard links counts a share of its size at each link, so a tree's total
// counts it once.
inline qint64 shareOfLinks(qint64 size, quint32 linkCount)
{
    return size / (linkCount < 2 ? 1 : static_cast<qint64>(linkCount));
}

} // namespace corvane
