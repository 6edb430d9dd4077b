#pragma once

#include <QString>

#include <span>

namespace corvane {

// The group of a file by its name's extension. The file icon picks its glyph and tint by it,
// and scans that only read names sort what they find by it.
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

} // namespace corvane
