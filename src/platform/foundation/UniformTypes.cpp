#include "platform/foundation/UniformTypes.h"

#include <QHash>
#include <QStringList>

namespace corvane {

namespace {

struct TypeTable {
    QHash<QString, QStringList> parents;
    QHash<QString, QString> byExtension;
};

const TypeTable& typeTable()
{
    static const TypeTable table = [] {
        TypeTable built;
        const auto add = [&built](const char* identifier, std::initializer_list<const char*> parents,
                                  std::initializer_list<const char*> extensions) {
            QStringList parentList;
            for (const char* parent : parents)
                parentList.append(QString::fromLatin1(parent));
            built.parents.insert(QString::fromLatin1(identifier), parentList);
            for (const char* extension : extensions)
                built.byExtension.insert(QString::fromLatin1(extension), QString::fromLatin1(identifier));
        };
        add("public.item", {}, {});
        add("public.content", {}, {});
        add("public.data", {"public.item"}, {});
        add("public.directory", {"public.item"}, {});
        add("public.folder", {"public.directory"}, {});
        add("public.text", {"public.data", "public.content"}, {});
        add("public.plain-text", {"public.text"}, {"txt", "text"});
        add("public.log", {"public.plain-text"}, {});
        add("com.apple.log", {"public.log"}, {"log"});
        add("com.apple.crashreport", {"public.text"}, {"crash", "ips"});
        add("public.json", {"public.text"}, {"json"});
        add("public.xml", {"public.text"}, {"xml"});
        add("com.apple.property-list", {"public.data"}, {"plist"});
        add("public.source-code", {"public.plain-text"},
            {"c", "h", "cpp", "swift", "m", "js", "ts", "py", "rs", "go", "java"});
        add("public.image", {"public.data", "public.content"}, {});
        add("public.jpeg", {"public.image"}, {"jpg", "jpeg"});
        add("public.png", {"public.image"}, {"png"});
        add("public.heic", {"public.image"}, {"heic"});
        add("public.tiff", {"public.image"}, {"tif", "tiff"});
        add("com.compuserve.gif", {"public.image"}, {"gif"});
        add("public.audiovisual-content", {"public.data", "public.content"}, {});
        add("public.movie", {"public.audiovisual-content"}, {});
        add("public.mpeg-4", {"public.movie"}, {"mp4"});
        add("com.apple.quicktime-movie", {"public.movie"}, {"mov"});
        add("public.audio", {"public.audiovisual-content"}, {});
        add("public.mp3", {"public.audio"}, {"mp3"});
        add("public.archive", {"public.data"}, {});
        add("public.zip-archive", {"public.archive"}, {"zip"});
        add("org.gnu.gnu-zip-archive", {"public.archive"}, {"gz"});
        add("public.tar-archive", {"public.archive"}, {"tar"});
        add("com.apple.disk-image", {"public.data"}, {"dmg"});
        add("public.database", {"public.data"}, {"db", "sqlite"});
        return built;
    }();
    return table;
}

} // namespace

QString contentTypeOfFileName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QString type = typeTable().byExtension.value(fileName.mid(dot + 1).toLower());
        if (!type.isEmpty())
            return type;
    }
    return QStringLiteral("public.data");
}

bool isKnownContentType(const QString& identifier)
{
    return typeTable().parents.contains(identifier);
}

bool contentTypeConforms(const QString& type, const QString& ancestor)
{
    if (type == ancestor)
        return true;
    const QHash<QString, QStringList>& parents = typeTable().parents;
    QStringList pending = parents.value(type);
    // The table is a small tree, so a plain walk upward ends quickly.
    while (!pending.isEmpty()) {
        const QString next = pending.takeLast();
        if (next == ancestor)
            return true;
        pending.append(parents.value(next));
    }
    return false;
}

} // namespace corvane
