#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <algorithm>

namespace corvane {

// Whether a path or a text holds only ASCII: such a text is its own composed form and folds its
// letter case by lowering A to Z, so the many names that are plain ASCII can take shortcuts.
inline bool isPlainAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

inline bool isPlainAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar unit) { return unit.unicode() < 0x80; });
}

} // namespace corvane
