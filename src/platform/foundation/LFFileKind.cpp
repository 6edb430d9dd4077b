/*
 * Sorts files into kinds by their extension alone, using one table that also holds each kind's
 * name. Extension lookup walks the rows in order, while toString jumps straight to a row by the
 * kind's number. A new kind therefore needs a row at the matching position as well as an entry in
 * the separate list behind allFileKinds.
 */
#include "platform/foundation/LFFileKind.h"

#include <array>
#include <initializer_list>

namespace corvane {
namespace {

struct FileKindExtensions {
    LFFileKind kind;
    const char* name;
    // Written in lower case and without the dot, because the lookup lowers its input and compares
    // whole texts.
    std::initializer_list<const char*> extensions;
};

// Tested from the first row to the last; the first list holding the extension wins.
const std::array<FileKindExtensions, 15> kFileKindRows = {{
    {LFFileKind::pdf, "pdf", {"pdf"}},
    {LFFileKind::document, "document", {"doc", "docx", "pages", "rtf", "odt"}},
    {LFFileKind::spreadsheet, "spreadsheet", {"xls", "xlsx", "numbers", "csv", "ods", "tsv"}},
    {LFFileKind::slides, "slides", {"key", "ppt", "pptx", "odp"}},
    {LFFileKind::text, "text", {"txt", "md", "markdown", "log", "rtfd"}},
    {LFFileKind::image,
     "image",
     {"jpg", "jpeg", "png", "heic", "heif", "gif", "tiff", "tif", "webp", "bmp", "svg", "raw", "dng", "cr2", "nef",
      "arw"}},
    {LFFileKind::video, "video", {"mov", "mp4", "m4v", "avi", "mkv", "webm", "mpg", "mpeg", "prproj", "fcpbundle"}},
    {LFFileKind::audio, "audio", {"wav", "mp3", "aiff", "aif", "m4a", "aac", "flac", "ogg", "caf", "alac"}},
    {LFFileKind::archive, "archive", {"zip", "rar", "7z", "tar", "gz", "tgz", "bz2", "xz", "xip"}},
    {LFFileKind::diskImage, "diskImage", {"dmg", "iso", "img", "pkg", "sparseimage", "sparsebundle", "vmdk", "qcow2"}},
    {LFFileKind::code, "code", {"swift", "js", "ts",  "tsx",  "jsx", "py",   "rb", "go",   "rs",  "c",  "h",
                                "m",     "mm", "cpp", "java", "kt",  "dart", "sh", "html", "css", "php"}},
    {LFFileKind::data, "data", {"json", "xml", "plist", "yaml", "yml", "sqlite", "db", "toml", "parquet"}},
    {LFFileKind::design, "design", {"fig", "sketch", "psd", "ai", "xd", "blend", "afdesign", "afphoto"}},
    {LFFileKind::font, "font", {"ttf", "otf", "woff", "woff2"}},
    {LFFileKind::unknown, "unknown", {}},
}};

// Kept apart from the rows above, so nothing ties the two together: a kind left out here still
// classifies files but is not listed.
constexpr std::array kAllFileKinds = {
    LFFileKind::pdf,   LFFileKind::document, LFFileKind::spreadsheet, LFFileKind::slides,  LFFileKind::text,
    LFFileKind::image, LFFileKind::video,    LFFileKind::audio,       LFFileKind::archive, LFFileKind::diskImage,
    LFFileKind::code,  LFFileKind::data,     LFFileKind::design,      LFFileKind::font,    LFFileKind::unknown};

} // namespace

std::span<const LFFileKind> allFileKinds()
{
    // The span points at static storage and stays valid for the whole run.
    return kAllFileKinds;
}

QString toString(LFFileKind kind)
{
    // Row i must describe the kind whose number is i; reordering the rows for match priority would
    // give kinds the wrong names.
    return QString::fromLatin1(kFileKindRows[size_t(kind)].name);
}

LFFileKind fileKindForExtension(const QString& fileExtension)
{
    if (fileExtension.isEmpty())
        return LFFileKind::unknown;
    // "PDF" matches "pdf", but ".pdf" with its dot matches nothing and ends as unknown.
    const QString lowered = fileExtension.toLower();
    for (const FileKindExtensions& row : kFileKindRows) {
        for (const char* extension : row.extensions) {
            if (lowered == QLatin1String(extension))
                return row.kind;
        }
    }
    return LFFileKind::unknown;
}

} // namespace corvane
