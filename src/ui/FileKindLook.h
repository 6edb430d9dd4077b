#pragma once

#include "platform/foundation/LFFileKind.h"
#include "ui/ColorMath.h"

#include <QString>

namespace corvane {

// The kind's colour, the same in every look.
Rgb fileKindTint(LFFileKind kind);

// The kind's line glyph as SVG path data on the 24-unit grid; always stroked, never filled.
QString fileKindGlyphPath(LFFileKind kind);

// How a file icon of the given drawing size is drawn.
struct FileIconLayout {
    bool drawable = false; // false for a zero, tiny or non-finite size
    bool large = false; // from a width of 40 points
    double glyphLineWidth = 0;
    QString tagText; // empty: no extension tag
    double tagFontSize = 0;

    bool operator==(const FileIconLayout&) const = default;
};

FileIconLayout fileIconLayout(const QString& fileExtension, double width, double height);

} // namespace corvane
