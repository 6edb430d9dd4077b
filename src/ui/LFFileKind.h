#pragma once

#include "ui/ColorMath.h"

#include <QString>

#include <span>

namespace corvane {

// The kind of a file by its extension; it picks the file icon's glyph and tint.
enum class LFFileKind {
    pdf,
    document,
    spreadsheet,
    slides,
    text,
    image,
    video,
    audio,
    archive,
    diskImage,
    code,
    data,
    design,
    font,
    unknown,
};

std::span<const LFFileKind> allFileKinds();
QString toString(LFFileKind kind);

// Lower-cases the extension and matches it whole: nothing is trimmed or split, so ".pdf",
// "pdf " and "tar.gz" are unknown.
LFFileKind fileKindForExtension(const QString& fileExtension);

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
