#pragma once

#include <QImage>
#include <QString>

#include <optional>

namespace corvane {

// Pictures show no larger than this on their longer side; text shows up to this many bytes.
inline constexpr int filePreviewPicturePixelLimit = 2048;
inline constexpr qsizetype filePreviewTextByteLimit = 64 * 1024;

// What the preview window shows of one file: a picture, the start of a text, or the file's
// drawn icon with its name and size.
struct FilePreviewContent {
    enum class Kind { picture, text, file };

    Kind kind = Kind::file;
    QString name;
    QString fileExtension; // for the drawn icon; empty without one
    std::optional<qint64> size; // bytes of a regular file
    QImage picture; // upright
    QString text;
    // Why a file shows only its icon although it should show more; empty otherwise.
    QString problem;
};

// Reads the file at `path` for the preview, leaving its access time as it was: a picture the
// image layer decodes, else a text by its type or, for a file of no known type, by its bytes
// (valid UTF-8 without a NUL), else only the icon. A link is never followed, and a folder or a
// file that is not there shows as a file. Blocks on the disk: never on the GUI thread.
FilePreviewContent readFilePreviewContent(const QString& path);

} // namespace corvane
