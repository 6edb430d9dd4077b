#pragma once

#include <QString>
#include <QtGlobal>

namespace corvane {

// The large size figure of the results summaries, split for its two styles: the number
// (monospaced, tightly tracked) and the unit after the last space, the space included.
// Without a space the whole text is the number, drawn without tracking.
struct SizeFigureText {
    QString number;
    QString unit;
    bool split = false;

    bool operator==(const SizeFigureText&) const = default;
};

SizeFigureText sizeFigureText(const QString& formatted);
// The byte count in the file style, then split.
SizeFigureText sizeFigureText(qint64 bytes);

} // namespace corvane
