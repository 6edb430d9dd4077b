/*
 * Opens the file once and tries the richest form first: a picture, then text, then the bare icon.
 * The name and extension are set before the open, so they are there even when it fails. The
 * picture and text steps work on the same open file and so share its read offset. The kind starts
 * as `file` and changes only once a picture or text is in hand, so each early return leaves a
 * usable result.
 */
#include "ui/FilePreviewContent.h"

#include "platform/foundation/FilePathExtension.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/StrictUtf8.h"
#include "platform/foundation/UniformTypes.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/RegularFileReading.h"
#include "platform/images/ImageSource.h"

#include <cerrno>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

// Trailing slashes go first, so "/a/b/" gives "b" rather than an empty name. The root "/" keeps
// its slash in the loop and ends up with an empty name.
QString previewFileName(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

// The bytes without a UTF-8 sequence the byte limit cut short at their end.
QByteArray previewBytesWithoutCutTail(QByteArray bytes)
{
    // Four bytes is the longest UTF-8 sequence, so a cut lead byte can be no further back.
    for (qsizetype back = 1; back <= 4 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its lead is further back
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        // The lead promises more bytes than follow it. A tail of E2 82 is met at back = 2 with
        // length 3, so both bytes go; a complete E2 82 AC has 3 of 3 and stays.
        if (length > back)
            bytes.chop(back);
        break;
    }
    return bytes;
}

QString previewReadProblem(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("This file is no longer there.");
    case EACCES:
    case EPERM:
        return QStringLiteral("You don't have permission to read this file.");
    case ENOTSUP:
        return {}; // a folder or another kind of item: its icon and name are all there is
    default:
        return QStringLiteral("This file can't be read.");
    }
}

} // namespace

FilePreviewContent readFilePreviewContent(const QString& path)
{
    FilePreviewContent content;
    content.name = shownPathText(previewFileName(path));
    content.fileExtension = filePathExtension(path);

    int opened = -1;
    const int openError = openRegularFileForReading(pathBytes(path).constData(), &opened);
    if (openError != 0) {
        content.problem = previewReadProblem(openError);
        return content;
    }
    UniqueDescriptor file(opened);
    struct stat status {};
    // A failed query leaves the size unset and the preview goes on.
    if (::fstat(file.get(), &status) == 0)
        content.size = qint64(status.st_size);

    // The image layer takes its own descriptor; a duplicate shares the file's offset, which
    // the text read below puts back at the start first.
    if (std::unique_ptr<ImageSource> source = ImageSource::open(UniqueDescriptor(::dup(file.get())))) {
        QImage picture = source->decodeFitting(filePreviewPicturePixelLimit);
        // A source that opens but yields no picture falls through to the text step.
        if (!picture.isNull()) {
            content.kind = FilePreviewContent::Kind::picture;
            content.picture = std::move(picture);
            return content;
        }
    }

    std::string read;
    if (::lseek(file.get(), 0, SEEK_SET) != 0
        || readOpenedFileStart(file.get(), filePreviewTextByteLimit, &read) != 0) {
        content.problem = QStringLiteral("This file can't be read.");
        return content;
    }
    // Left in, a cut sequence would show as a replacement character in a typed text, or fail the
    // strict check below for the whole text.
    const QByteArray bytes = previewBytesWithoutCutTail(QByteArray(read.data(), qsizetype(read.size())));
    const QString type = contentTypeOfFileName(content.name);
    if (contentTypeConforms(type, QStringLiteral("public.text"))) {
        content.kind = FilePreviewContent::Kind::text;
        // A file typed as text is shown even with invalid bytes, which become replacement
        // characters.
        content.text = QString::fromUtf8(bytes);
    } else if (type == QLatin1String("public.data") && !bytes.contains('\0')) {
        // Without a known type the bytes must decode strictly; otherwise the file keeps its icon,
        // with no problem set.
        if (std::optional<QString> text = strictUtf8Text(bytes)) {
            content.kind = FilePreviewContent::Kind::text;
            content.text = std::move(*text);
        }
    }
    return content;
}

} // namespace corvane
