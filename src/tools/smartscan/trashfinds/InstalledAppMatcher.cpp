/*
 * Pairs an installer's file name with an installed app by comparing simplified names. App names
 * are read from directory listings and given their key once, on construction; an installer's name
 * is first cut to its product words and then goes through the same key function, so both sides
 * compare alike. The order of the apps matters, because the first match is the one returned.
 */
#include "tools/smartscan/trashfinds/InstalledAppMatcher.h"

#include "disk/DiskPath.h"
#include "disk/ListingConversion.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace corvane {

namespace {

constexpr QStringView installerSeparators = u" _-.+()[]";
constexpr QStringView appNameSeparators = u" ._-";
// A word this long with a number in it is a build tag, not a product name.
constexpr qsizetype buildTagLength = 12;

const QSet<QString>& noiseWords()
{
    // Entries must be lower case, since endsProductName() lower-cases a word before looking it up.
    static const QSet<QString> words{
        QStringLiteral("installer"), QStringLiteral("install"), QStringLiteral("setup"),   QStringLiteral("mac"),
        QStringLiteral("macos"),     QStringLiteral("osx"),     QStringLiteral("darwin"),  QStringLiteral("universal"),
        QStringLiteral("arm64"),     QStringLiteral("aarch64"), QStringLiteral("x64"),     QStringLiteral("x86"),
        QStringLiteral("intel"),     QStringLiteral("apple"),   QStringLiteral("silicon"), QStringLiteral("latest"),
        QStringLiteral("release"),   QStringLiteral("beta"),    QStringLiteral("stable"),
    };
    return words;
}

// Names compare by code point, so a letter outside the basic plane counts once.
QList<uint> codePoints(QStringView text)
{
    return text.toUcs4();
}

// A byte of a name that is not UTF-8, as a path text carries it, is a letter of that name.
bool isAlphanumeric(char32_t point)
{
    // Private-use code points are neither letters nor marks to Qt, so the range that carries such
    // bytes has to be tested separately. Without it those bytes would vanish from the key.
    return QChar::isLetterOrNumber(point) || QChar::isMark(point) || (point >= 0xF780 && point <= 0xF7FF);
}

QStringList words(QStringView text, QStringView separators)
{
    QStringList found;
    QString word;
    for (const QChar character : text) {
        if (separators.contains(character)) {
            // The exchange hands over the finished word and leaves an empty one for the next. The
            // check before it keeps neighbouring separators, as in "a - b", from adding empty
            // words.
            if (!word.isEmpty())
                found.append(std::exchange(word, QString()));
        } else {
            word.append(character);
        }
    }
    if (!word.isEmpty())
        found.append(word);
    return found;
}

// Whether the word ends the product's name: a version, a platform or noise word, a build tag.
bool endsProductName(const QString& word)
{
    const QString lower = word.toLower();
    const QList<uint> points = codePoints(lower);
    if (points.isEmpty())
        return false;
    // The first character decides alone, so "4", "2024" and "4k" all end the name.
    if (QChar::isNumber(points.first()))
        return true;
    // Needs at least one number after the "v" and nothing else: "v2" ends the name, "vlc" and a
    // lone "v" do not.
    if (points.size() >= 2 && points.first() == U'v'
        && std::all_of(points.begin() + 1, points.end(), [](uint point) { return QChar::isNumber(point); }))
        return true;
    if (noiseWords().contains(lower))
        return true;
    const QList<uint> original = codePoints(word);
    // Both conditions are needed: "a1b2c3d4e5f6" has 12 code points and numbers and ends the name,
    // while a long plain word such as "visualstudiocode" does not.
    return original.size() >= buildTagLength
        && std::any_of(original.begin(), original.end(), [](uint point) { return QChar::isNumber(point); });
}

// Calls itself for plain subfolders with insideSubfolder set, which stops any further descent, so
// the search goes one level below the starting folder.
void appendAppNames(const QString& folder, bool insideSubfolder, QStringList& names)
{
    OwnedBulkListing owned;
    std::int32_t error = 0;
    const QByteArray path = pathBytes(folder);
    // A NUL would end the C string early and list a different folder, so it is checked before the
    // call.
    if (path.contains('\0') || listDirectoryKinds(path.constData(), &owned.listing, &error) != 0)
        return;
    for (const VevirOduzDirectoryEntry& entry : entriesFromBulkListing(owned.listing)) {
        if (entry.name.startsWithDot())
            continue;
        const QString name = pathText(entry.name.toByteArray());
        if (pathExtensionOfName(name).toLower() == QLatin1String("app")) {
            // The name's extension decides, without a look at the entry's type. The continue keeps
            // a bundle from being searched like a subfolder.
            names.append(deletingPathExtensionOfName(name));
            continue;
        }
        if (!insideSubfolder && entry.errorCode == 0 && entry.type == VevirOduzEntryType::directory)
            appendAppNames(pathText(childPath(path, entry.name.bytes())), true, names);
    }
}

} // namespace

QString pathExtensionOfName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers both -1, when there is no dot, and 0, for a name such as ".profile".
    return dot <= 0 ? QString() : name.mid(dot + 1);
}

QString deletingPathExtensionOfName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last extension goes: "Tool.1.dmg" becomes "Tool.1".
    return dot <= 0 ? name : name.left(dot);
}

InstalledAppMatcher::InstalledAppMatcher(const QStringList& appNames)
{
    for (const QString& name : appNames) {
        QString key = matchingKey(name);
        if (!key.isEmpty())
            apps_.append({std::move(key), name});
    }
}

InstalledAppMatcher InstalledAppMatcher::installedIn(const SystemLocations& system, const QString& home)
{
    // The system folder comes first, so its app wins when the home folder has one with the same
    // key.
    QStringList names = collectAppNames(system.applications());
    names.append(collectAppNames(QDir::cleanPath(home) + QStringLiteral("/Applications")));
    return InstalledAppMatcher(names);
}

QStringList InstalledAppMatcher::collectAppNames(const QString& folder)
{
    QStringList names;
    appendAppNames(folder, false, names);
    return names;
}

QString InstalledAppMatcher::matchingKey(const QString& text)
{
    QString key;
    for (const uint point : codePoints(text.toLower())) {
        if (isAlphanumeric(point))
            key.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&point), 1));
    }
    return key;
}

QString InstalledAppMatcher::baseName(const QString& fileName)
{
    QStringList kept;
    // The extension goes first because "." is also a separator; otherwise "Slack.dmg" would keep
    // "dmg" as a product word.
    for (const QString& word : words(deletingPathExtensionOfName(fileName), installerSeparators)) {
        if (endsProductName(word))
            break;
        kept.append(word);
    }
    return kept.join(QLatin1Char(' '));
}

QStringList InstalledAppMatcher::wordPrefixKeys(const QString& appName)
{
    QStringList keys;
    QString prefix;
    for (const QString& word : words(appName, appNameSeparators)) {
        // Each key extends the one before, so the keys come out from the shortest to the whole
        // name.
        prefix += matchingKey(word);
        keys.append(prefix);
    }
    return keys;
}

std::optional<QString> InstalledAppMatcher::installedAppName(const QString& fileName) const
{
    const QString key = matchingKey(baseName(fileName));
    const qsizetype length = codePoints(key).size();
    // A key of one code point, or an empty one from a name such as "2024.dmg", says too little
    // even for an exact match.
    if (length < 2)
        return std::nullopt;
    // Exact matches are sought through the entire list first, so an exact app late in the list
    // beats a prefix match early in it.
    for (const App& app : apps_) {
        if (app.key == key)
            return app.name;
    }
    // Only whole words: "micro" must not take "Microsoft Word" for its app.
    if (length < 3)
        return std::nullopt;
    for (const App& app : apps_) {
        // The plain prefix test is a quick filter that avoids building word keys for apps that
        // cannot match; the word keys then decide. "zoom" is accepted for "zoom.us", whose keys
        // are "zoom" and "zoomus".
        if (app.key.startsWith(key) && wordPrefixKeys(app.name).contains(key))
            return app.name;
    }
    return std::nullopt;
}

} // namespace corvane
