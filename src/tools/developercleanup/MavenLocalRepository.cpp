/*
 * Judges from a folder's listing and its `_remote.repositories` text whether everything in it came
 * from a remote Maven repository. Listings become entries of name and kind, and
 * isDownloadedArtifactFolder() checks those first, so the text is read only for folders that pass.
 * It is then parsed into names with a remote origin and names with a local one. Doubt counts
 * against the folder: an unreadable entry, a subfolder or a missing text gives false.
 */
#include "tools/developercleanup/MavenLocalRepository.h"

#include "disk/FallbackDirectoryReader.h"
#include "disk/VevirOduzDirectoryEntry.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/RegularFileReading.h"

#include <QStringDecoder>

#include <string>

namespace corvane::MavenLocalRepository {

namespace {

const QString remoteRepositoriesName = QStringLiteral("_remote.repositories");
// Counted in bytes; a text of exactly this size is still accepted.
constexpr std::size_t largestText = 1'048'576;

// A carriage return followed by a line feed counts as two breaks. The empty line between them is
// skipped by parseRemoteRepositories().
bool isLineBreak(QChar character)
{
    switch (character.unicode()) {
    case 0x0A: // line feed
    case 0x0B: // vertical tab
    case 0x0C: // form feed
    case 0x0D: // carriage return
    case 0x85: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

bool isTrimmedSpace(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

// Returns a view into the caller's text, which must outlive it. Text of spaces alone gives an
// empty view.
QStringView trimmed(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmedSpace(text.at(start)))
        ++start;
    while (end > start && isTrimmedSpace(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// The key of a properties line: up to the first unescaped "=" or ":", backslashes dropped.
QString propertyKey(QStringView line)
{
    QString key;
    for (qsizetype index = 0; index < line.size(); ++index) {
        const QChar character = line.at(index);
        // The character after a backslash is taken as it is, so `a\:b.jar>central=` gives the key
        // `a:b.jar>central`. A backslash at the very end is dropped.
        if (character == u'\\') {
            if (++index < line.size())
                key.append(line.at(index));
            continue;
        }
        if (character == u'=' || character == u':')
            break;
        key.append(character);
    }
    return key;
}

} // namespace

Entry entryOf(const VevirOduzDirectoryEntry& listed)
{
    // An entry listed with an error stays `other` whatever its type says, which later makes
    // isDownloadedArtifactFolder() refuse the folder.
    Entry entry{listed.name.toPathText(), Entry::Kind::other};
    if (listed.errorCode != 0)
        return entry;
    if (listed.type == VevirOduzEntryType::file)
        entry.kind = Entry::Kind::file;
    else if (listed.type == VevirOduzEntryType::directory)
        entry.kind = Entry::Kind::directory;
    return entry;
}

QList<Entry> entriesOf(const std::vector<VevirOduzDirectoryEntry>& listed)
{
    QList<Entry> converted;
    converted.reserve(static_cast<qsizetype>(listed.size()));
    for (const VevirOduzDirectoryEntry& entry : listed)
        converted.append(entryOf(entry));
    return converted;
}

QList<Entry> entries(const QString& folderPath)
{
    // Built on the first call and shared by all later ones.
    static const auto reader = makeStandardDirectoryReader();
    return entriesOf(reader->entries(pathBytes(folderPath)));
}

std::optional<QString> remoteRepositoriesText(const QString& folderPath)
{
    const QByteArray path = pathBytes(folderPath + u'/' + remoteRepositoriesName);
    std::string bytes;
    // Refuses a link, a FIFO or a device; one byte past the limit tells an oversized file.
    if (readRegularFileStart(path.constData(), largestText + 1, &bytes) != 0 || bytes.size() > largestText)
        return std::nullopt;
    QStringDecoder decode(QStringDecoder::Utf8);
    // Bytes that are not valid UTF-8 become replacement characters; they don't make the read fail.
    return decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The part of the key after `>` tells the origin: `lib-1.0.jar>central=` puts `lib-1.0.jar` in the
// remote set, while `lib-1.0.jar>=` puts it in the local one. A name with lines of both sorts ends
// up in both sets, so callers have to check both.
std::pair<QSet<QString>, QSet<QString>> parseRemoteRepositories(const QString& text)
{
    QSet<QString> remote;
    QSet<QString> local;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && !isLineBreak(text.at(end)))
            ++end;
        const QStringView line = trimmed(QStringView(text).mid(start, end - start));
        // Steps past the break, and past the end after the last line, which is what ends the loop.
        start = end + 1;
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u'!'))
            continue;
        const QString key = propertyKey(line);
        const qsizetype marker = key.indexOf(u'>');
        if (marker < 0)
            continue;
        const QString name = key.left(marker);
        if (name.isEmpty())
            continue;
        if (trimmed(QStringView(key).mid(marker + 1)).isEmpty())
            local.insert(name);
        else
            remote.insert(name);
    }
    return {remote, local};
}

bool isBookkeepingFile(const QString& name)
{
    if (name == remoteRepositoriesName || name == QLatin1String("resolver-status.properties"))
        return true;
    // `maven-metadata-central.xml` is bookkeeping, but `maven-metadata-local.xml` is not, in any
    // case of its `local` part, because Maven writes it for locally installed builds.
    if (name.startsWith(QLatin1String("maven-metadata-")) && name.endsWith(QLatin1String(".xml")))
        return name.toLower() != QLatin1String("maven-metadata-local.xml");
    // The suffixes match by exact case, so `lib.jar.SHA1` counts as an artifact and needs a remote
    // line of its own.
    for (const char* suffix : {".sha1", ".md5", ".sha256", ".sha512", ".asc", ".lastUpdated"}) {
        if (name.endsWith(QLatin1String(suffix)))
            return true;
    }
    return false;
}

bool isDownloadedArtifactFolder(const QList<Entry>& entries, const QString& folderPath)
{
    bool hasRemoteRepositories = false;
    bool isEmpty = true;
    QStringList artifacts;
    for (const Entry& entry : entries) {
        if (entry.name == QLatin1String(".") || entry.name == QLatin1String(".."))
            continue;
        isEmpty = false;
        // One subfolder, link or unreadable entry is enough to refuse the whole folder.
        if (entry.kind != Entry::Kind::file)
            return false;
        if (entry.name == remoteRepositoriesName)
            hasRemoteRepositories = true;
        if (entry.name.toLower() == QLatin1String("maven-metadata-local.xml"))
            return false;
        if (isBookkeepingFile(entry.name))
            continue;
        // Any other file counts as an artifact, even a stray one such as `.DS_Store`, which then
        // refuses the folder unless the text names it as remote.
        artifacts.append(entry.name);
    }
    if (isEmpty || !hasRemoteRepositories)
        return false;
    const auto text = remoteRepositoriesText(folderPath);
    if (!text)
        return false;
    // Only bookkeeping files are left here. The text had to be readable, but its content doesn't
    // matter.
    if (artifacts.isEmpty())
        return true;
    const auto [remote, local] = parseRemoteRepositories(*text);
    for (const QString& artifact : artifacts) {
        // A remote line alone is not enough: with both `lib.jar>central=` and `lib.jar>=` the file
        // was also installed locally, so the folder is refused.
        if (!remote.contains(artifact) || local.contains(artifact))
            return false;
    }
    return true;
}

} // namespace corvane::MavenLocalRepository
