/*
 * Answers questions about content types from one constant table built in memory at first use.
 * Adding a type records its direct parents and the extensions that name it. A file name is turned
 * into a type through the extension map, and conformance is tested by walking the parent map
 * upward, along several branches where a type has more than one parent. Parents are followed by
 * name, so one that was never added is a dead end and not an error.
 */
#include "platform/foundation/UniformTypes.h"

#include <QHash>
#include <QStringList>

namespace corvane {

namespace {

// parents has an entry for each type added, the roots with an empty list, and so doubles as the
// list of known types. byExtension holds lower-case extensions without the dot, each naming one
// type.
struct TypeTable {
    QHash<QString, QStringList> parents;
    QHash<QString, QString> byExtension;
};

const TypeTable& typeTable()
{
    // Built by the first caller and only read afterwards. A function-local static is initialised
    // once even when several threads arrive together, so the lookups need no lock.
    static const TypeTable table = [] {
        TypeTable built;
        // Both maps are filled with insert, which replaces: a type added twice would keep just the
        // later parents, and an extension listed under two types would name just the later one,
        // without any warning.
        const auto add = [&built](const char* identifier, std::initializer_list<const char*> parents,
                                  std::initializer_list<const char*> extensions) {
            QStringList parentList;
            for (const char* parent : parents)
                parentList.append(QString::fromLatin1(parent));
            built.parents.insert(QString::fromLatin1(identifier), parentList);
            for (const char* extension : extensions)
                built.byExtension.insert(QString::fromLatin1(extension), QString::fromLatin1(identifier));
        };
        // public.item and public.content have no parents and form two separate roots. A type that
        // must conform to both needs a path to each, which is why many entries below name
        // public.data beside a content type.
        add("public.item", {}, {});
        add("public.content", {}, {});
        add("public.composite-content", {"public.content"}, {});
        add("public.data", {"public.item"}, {});
        add("public.directory", {"public.item"}, {});
        add("public.folder", {"public.directory"}, {});

        add("public.text", {"public.data", "public.content"}, {});
        add("public.plain-text", {"public.text"}, {"txt", "text"});
        add("public.log", {"public.plain-text"}, {});
        add("com.apple.log", {"public.log"}, {"log"});
        add("com.apple.crashreport", {"public.text"}, {"crash", "ips"});
        // JSON, XML and RTF sit directly under public.text, so a test for public.plain-text fails
        // for them while it holds for Markdown and source code.
        add("public.json", {"public.text"}, {"json"});
        add("public.xml", {"public.text"}, {"xml"});
        add("public.rtf", {"public.text"}, {"rtf"});
        add("net.daringfireball.markdown", {"public.plain-text"}, {"md", "markdown"});
        add("public.delimited-values-text", {"public.text"}, {});
        add("public.comma-separated-values-text", {"public.delimited-values-text"}, {"csv"});
        add("public.tab-separated-values-text", {"public.delimited-values-text"}, {"tsv"});
        add("com.apple.property-list", {"public.data"}, {"plist"});

        // Source code is plain text to the type tree; callers that tell the two apart test it first.
        add("public.source-code", {"public.plain-text"}, {"ts", "rs", "go"});
        add("public.swift-source", {"public.source-code"}, {"swift"});
        add("public.c-source", {"public.source-code"}, {"c"});
        add("public.c-header", {"public.source-code"}, {"h"});
        add("public.c-plus-plus-source", {"public.source-code"}, {"cpp", "cc", "cxx"});
        add("public.objective-c-source", {"public.source-code"}, {"m"});
        add("public.objective-c-plus-plus-source", {"public.source-code"}, {"mm"});
        add("com.sun.java-source", {"public.source-code"}, {"java"});
        add("public.script", {"public.source-code"}, {});
        add("com.netscape.javascript-source", {"public.script"}, {"js"});
        add("public.python-script", {"public.script"}, {"py"});
        add("public.ruby-script", {"public.script"}, {"rb"});
        add("public.shell-script", {"public.script"}, {"sh"});
        add("public.php-script", {"public.script"}, {"php"});

        add("com.adobe.pdf", {"public.data", "public.composite-content"}, {"pdf"});
        add("public.presentation", {"public.composite-content"}, {});
        add("com.apple.iwork.keynote.key", {"public.presentation", "public.data"}, {"key"});
        add("com.microsoft.powerpoint.ppt", {"public.presentation", "public.data"}, {"ppt"});
        add("org.openxmlformats.presentationml.presentation", {"public.presentation", "public.data"}, {"pptx"});
        add("org.oasis-open.opendocument.presentation", {"public.presentation", "public.data"}, {"odp"});
        // Presentations are composite content but spreadsheets are not, so a test for
        // public.composite-content takes in "pptx" and leaves out "xlsx".
        add("public.spreadsheet", {"public.content"}, {});
        add("com.microsoft.excel.xls", {"public.spreadsheet", "public.data"}, {"xls"});
        add("org.openxmlformats.spreadsheetml.sheet", {"public.spreadsheet", "public.data"}, {"xlsx"});
        add("com.apple.iwork.numbers.numbers", {"public.spreadsheet", "public.data"}, {"numbers"});
        add("org.oasis-open.opendocument.spreadsheet", {"public.spreadsheet", "public.data"}, {"ods"});

        add("public.image", {"public.data", "public.content"}, {});
        add("public.jpeg", {"public.image"}, {"jpg", "jpeg"});
        add("public.png", {"public.image"}, {"png"});
        add("public.heic", {"public.image"}, {"heic"});
        add("public.heif", {"public.image"}, {"heif"});
        add("public.tiff", {"public.image"}, {"tif", "tiff"});
        add("com.compuserve.gif", {"public.image"}, {"gif"});
        add("org.webmproject.webp", {"public.image"}, {"webp"});
        add("com.microsoft.bmp", {"public.image"}, {"bmp"});
        add("public.svg-image", {"public.image"}, {"svg"});
        add("com.adobe.photoshop-image", {"public.image"}, {"psd"});
        add("public.camera-raw-image", {"public.image"}, {"raw"});
        add("com.adobe.raw-image", {"public.camera-raw-image"}, {"dng"});
        add("com.canon.cr2-raw-image", {"public.camera-raw-image"}, {"cr2"});
        add("com.nikon.raw-image", {"public.camera-raw-image"}, {"nef"});
        add("com.sony.arw-raw-image", {"public.camera-raw-image"}, {"arw"});

        // Movies and audio share this parent but not each other: "m4a" conforms to
        // public.audiovisual-content and not to public.movie.
        add("public.audiovisual-content", {"public.data", "public.content"}, {});
        add("public.movie", {"public.audiovisual-content"}, {});
        add("public.video", {"public.movie"}, {});
        add("public.mpeg-4", {"public.movie"}, {"mp4"});
        add("com.apple.m4v-video", {"public.mpeg-4"}, {"m4v"});
        add("com.apple.quicktime-movie", {"public.movie"}, {"mov"});
        add("public.avi", {"public.movie"}, {"avi"});
        add("public.mpeg", {"public.movie"}, {"mpg", "mpeg"});
        add("org.matroska.mkv", {"public.movie"}, {"mkv"});
        add("org.webmproject.webm", {"public.movie"}, {"webm"});
        add("public.audio", {"public.audiovisual-content"}, {});
        add("public.mp3", {"public.audio"}, {"mp3"});
        add("public.mpeg-4-audio", {"public.audio"}, {"m4a"});
        add("public.aac-audio", {"public.audio"}, {"aac"});
        add("public.aiff-audio", {"public.audio"}, {"aiff", "aif"});
        add("com.microsoft.waveform-audio", {"public.audio"}, {"wav"});
        add("org.xiph.flac", {"public.audio"}, {"flac"});
        add("org.xiph.ogg-audio", {"public.audio"}, {"ogg"});
        add("com.apple.coreaudio-format", {"public.audio"}, {"caf"});

        add("public.archive", {"public.data"}, {});
        add("public.zip-archive", {"public.archive"}, {"zip"});
        add("org.gnu.gnu-zip-archive", {"public.archive"}, {"gz"});
        // A "tgz" file conforms to the gzip type and through it to public.archive, but not to
        // public.tar-archive.
        add("org.gnu.gnu-zip-tar-archive", {"org.gnu.gnu-zip-archive"}, {"tgz"});
        add("public.tar-archive", {"public.archive"}, {"tar"});
        add("public.bzip2-archive", {"public.archive"}, {"bz2"});
        add("org.tukaani.xz-archive", {"public.archive"}, {"xz"});
        add("com.rarlab.rar-archive", {"public.archive"}, {"rar"});
        add("org.7-zip.7-zip-archive", {"public.archive"}, {"7z"});
        add("com.apple.xip-archive", {"public.archive"}, {"xip"});
        // Disk images are archives to the type tree.
        add("public.disk-image", {"public.archive"}, {});
        add("com.apple.disk-image", {"public.disk-image"}, {});
        add("com.apple.disk-image-udif", {"com.apple.disk-image"}, {"dmg"});
        add("com.apple.disk-image-sparse", {"com.apple.disk-image"}, {"sparseimage"});
        add("public.iso-image", {"public.disk-image"}, {"iso"});

        add("public.database", {"public.data"}, {"db", "sqlite"});
        return built;
    }();
    return table;
}

} // namespace

QString contentTypeOfFileName(const QString& fileName)
{
    // The last dot counts: "backup.tar.gz" looks up "gz" and gives org.gnu.gnu-zip-archive. A
    // leading dot counts as well, so ".zip" is a zip archive, while a trailing dot looks up an
    // empty extension, which no entry has.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QString type = typeTable().byExtension.value(fileName.mid(dot + 1).toLower());
        if (!type.isEmpty())
            return type;
    }
    return QStringLiteral("public.data");
}

QStringList knownContentTypes()
{
    return typeTable().parents.keys();
}

bool isKnownContentType(const QString& identifier)
{
    return typeTable().parents.contains(identifier);
}

bool contentTypeConforms(const QString& type, const QString& ancestor)
{
    // Equality comes before any lookup, so an identifier that is not in the table still conforms
    // to itself and, having no parents, to nothing else.
    if (type == ancestor)
        return true;
    const QHash<QString, QStringList>& parents = typeTable().parents;
    // The last pending type is taken first, so the walk is depth first. For public.png and
    // public.content, public.image is taken and adds public.data and public.content;
    // public.content is taken next and matches.
    QStringList pending = parents.value(type);
    // The table is a small tree, so a plain walk upward ends quickly.
    while (!pending.isEmpty()) {
        // Types already seen are not remembered, so a shared ancestor may be visited twice. The
        // table must stay free of cycles, since one could keep this loop running for ever.
        const QString next = pending.takeLast();
        if (next == ancestor)
            return true;
        pending.append(parents.value(next));
    }
    return false;
}

} // namespace corvane
