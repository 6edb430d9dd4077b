// Copies developer tools keep after something newer replaced them: extension versions an
// editor marked obsolete, device symbols of system versions no longer in use, older Android
// NDKs and runtime downloads Codex never finished.

#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

#include "disk/DiskPath.h"
#include "platform/foundation/DecimalInteger.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/RegularFileReading.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <string>
#include <string_view>

namespace corvane {

namespace {

using namespace std::string_view_literals;

struct Editor {
    const char16_t* name;
    const char* extensionsFolder; // under home
};

// The name appears in the finding's explanation; the folder is where the ".obsolete" file and the
// extension versions lie side by side.
constexpr Editor editors[] = {
    {u"VS Code", ".vscode/extensions"},
    {u"VS Code Insiders", ".vscode-insiders/extensions"},
    {u"Cursor", ".cursor/extensions"},
    {u"Windsurf", ".windsurf/extensions"},
};

constexpr const char* deviceSupportFolders[] = {
    "Library/Developer/Xcode/iOS DeviceSupport",
    "Library/Developer/Xcode/watchOS DeviceSupport",
    "Library/Developer/Xcode/tvOS DeviceSupport",
    "Library/Developer/Xcode/visionOS DeviceSupport",
};

constexpr qint64 secondsPerDay = 86'400;
// Device symbols untouched this long go, even the newest of their device.
constexpr qint64 deviceSupportKeptSeconds = 180 * secondsPerDay;
// Far beyond any real ".obsolete" file; a larger one is not read.
constexpr std::size_t obsoleteFileLimit = 4 * 1024 * 1024;

// The extension folders an editor's ".obsolete" file marks replaced; none when the file
// cannot be read or is not a JSON object.
std::optional<QStringList> obsoleteNames(const QByteArray& extensionsFolder)
{
    std::string bytes;
    // One byte more than the limit is asked for, so an oversized file betrays itself by returning
    // more than the limit instead of being parsed cut short.
    if (readRegularFileStart(childPath(extensionsFolder, ".obsolete"sv).constData(), obsoleteFileLimit + 1, &bytes) != 0
        || bytes.size() > obsoleteFileLimit)
        return std::nullopt;
    // fromRawData() does not copy, so `bytes` has to stay alive and unchanged until the parse is
    // done.
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!document.isObject())
        return std::nullopt;
    QStringList names;
    const QJsonObject object = document.object();
    // Only keys whose value is the boolean true count: {"a-1.0": true, "b-2.0": false, "c-3.0": 1}
    // yields just "a-1.0".
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        const QString key = entry.key();
        // Only a name directly inside the extensions folder: no separator, no "." or "..", no
        // NUL that would cut the path short.
        if (!entry.value().isBool() || !entry.value().toBool() || key.isEmpty() || key.contains(QLatin1Char('/'))
            || key.startsWith(QLatin1Char('.')) || key.contains(QChar(u'\0')))
            continue;
        names.append(key);
    }
    return names;
}

// Pieces of `text` between `separator`, empty ones dropped.
QList<QStringView> pieces(QStringView text, QChar separator)
{
    return text.split(separator, Qt::SkipEmptyParts);
}

// Written from the parsed numbers, not from the folder's name: {26, 1, 10909125} becomes
// "26.1.10909125".
QString versionText(const TrashFindsScanner::Version& version)
{
    QStringList numbers;
    for (const qint64 number : version)
        numbers.append(QString::number(number));
    return numbers.join(QLatin1Char('.'));
}

} // namespace

// Trusts the editor's own ".obsolete" list instead of comparing version numbers, and turns each
// listed name that folderFind() accepts into a find. The editors share one group finding, whose
// explanation names just those that contributed a find.
TrashFindsScanner::Output TrashFindsScanner::editorExtensionFinds() const
{
    static constexpr GroupTexts texts{u"Old extension versions", u"Developer Tools",
                                      u"Nothing changes: the editor uses the newer versions. They go to the Trash.",
                                      CleanupRisk::low, u"trash.editor-extensions"};
    Output output;
    QStringList editorsWithFinds;
    for (const Editor& editor : editors) {
        const QByteArray folder = homePlace(editor.extensionsFolder);
        // An editor without a readable list is skipped, and the search goes on with the next one.
        const std::optional<QStringList> names = obsoleteNames(folder);
        if (!names)
            continue;
        bool found = false;
        for (const QString& name : *names) {
            const QByteArray encoded = pathBytes(name);
            // A key that cannot be written as a file name exactly would name another folder.
            if (pathText(encoded) != name)
                continue;
            std::optional<TrashFind> find = folderFind(
                childPath(folder, std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size()))),
                TrashFindGroup::editorExtension, QString::fromUtf16(texts.ruleIdentifier), 1);
            // A listed name without a find is passed over and does not by itself bring the editor
            // into the explanation.
            if (!find)
                continue;
            output.finds.append(std::move(*find));
            found = true;
        }
        if (found)
            editorsWithFinds.append(QString::fromUtf16(editor.name));
    }
    if (!output.finds.isEmpty())
        addGroupFinding(output, texts,
                        editorsWithFinds.join(QStringLiteral(", "))
                            + QStringLiteral(" already replaced these with newer versions"));
    return output;
}

// Works on each platform folder in two passes: the first learns the newest version of each device
// key, the second picks what to report. The second cannot be merged into the first, because a
// newer version may come later in the listing.
TrashFindsScanner::Output TrashFindsScanner::deviceSupportFinds() const
{
    static constexpr GroupTexts texts{
        u"Old device symbols", u"Xcode",
        u"Xcode copies them again if you connect a device on that version. They go to the Trash.",
        CleanupRisk::moderate, u"trash.device-support"};
    Output output;
    for (const char* place : deviceSupportFolders) {
        const QByteArray folder = homePlace(place);
        const std::optional<std::vector<DirectoryEntry>> entries = listDirectory(folder);
        if (!entries)
            continue;

        // Keeps a pointer into `entries` rather than a copy, so that list must not change while
        // `read` is in use.
        struct Read {
            const DirectoryEntry* entry;
            DeviceSupportVersion version;
        };
        std::vector<Read> read;
        // Made anew for each platform folder, so a watchOS version is never measured against an
        // iOS one.
        QHash<QString, Version> newest; // per device key
        for (const DirectoryEntry& entry : *entries) {
            if (!entry.isDirectory)
                continue;
            std::optional<DeviceSupportVersion> version = deviceSupportVersion(entry.name.toString());
            if (!version)
                continue;
            const auto known = newest.constFind(version->deviceKey);
            if (known == newest.constEnd() || isNewerVersion(version->version, *known))
                newest.insert(version->deviceKey, version->version);
            // The version is moved away last, after its key and numbers have been used for
            // `newest`, which holds its own copy.
            read.push_back({&entry, std::move(*version)});
        }

        for (const Read& child : read) {
            // The build number is not part of the version, so "17.0 (21A329)" and "17.0 (21A340)"
            // both read as {17, 0}. If that is the newest, neither counts as replaced by the
            // other.
            const bool replaced = child.version.version != newest.value(child.version.deviceKey);
            // A replaced version is reported whatever its age; the newest of its device only once
            // it has been untouched for longer than the kept time.
            if (!replaced && !isOlderThan(child.entry->modified, deviceSupportKeptSeconds))
                continue;
            std::optional<TrashFind> find =
                folderFind(childPath(folder, child.entry->name.bytes()), TrashFindGroup::deviceSupport,
                           QString::fromUtf16(texts.ruleIdentifier), 0);
            if (find)
                output.finds.append(std::move(*find));
        }
    }
    if (!output.finds.isEmpty())
        addGroupFinding(output, texts, QStringLiteral("Debug symbols for iOS versions your devices no longer run"));
    return output;
}

// Reports each NDK folder whose version is below the highest one found. The highest is never
// reported, so a usable NDK version remains listed in the explanation.
TrashFindsScanner::Output TrashFindsScanner::androidNDKFinds() const
{
    static constexpr GroupTexts texts{
        u"Older Android NDK", u"Developer Tools",
        u"A project pinned to this exact NDK would ask Android Studio to download it again. It goes to the Trash.",
        CleanupRisk::moderate, u"trash.android-ndk"};
    const QByteArray folder = homePlace("Library/Android/sdk/ndk");
    const std::optional<std::vector<DirectoryEntry>> entries = listDirectory(folder);
    if (!entries)
        return {};

    struct Read {
        const DirectoryEntry* entry;
        Version version;
    };
    std::vector<Read> read;
    for (const DirectoryEntry& entry : *entries) {
        if (!entry.isDirectory)
            continue;
        Version version;
        const QString name = entry.name.toString();
        for (const QStringView piece : pieces(name, QLatin1Char('.'))) {
            // Pieces that are not numbers are skipped here, unlike in deviceSupportVersion(),
            // which rejects the whole name: "25.1.beta" reads as {25, 1}. A name without any
            // number is left out below.
            if (const std::optional<qint64> number = decimalInteger(piece))
                version.append(*number);
        }
        if (!version.isEmpty())
            read.push_back({&entry, std::move(version)});
    }
    // With a single versioned folder there is nothing newer that could have replaced it.
    if (read.size() < 2)
        return {};

    // Points into `read`, which must not grow from here on, or the pointer would dangle.
    const Version* newest = &read.front().version;
    for (const Read& child : read) {
        if (isNewerVersion(child.version, *newest))
            newest = &child.version;
    }

    Output output;
    QStringList names;
    for (const Read& child : read) {
        // Compared by value, so several folders that read as the newest version are all kept, not
        // just the first.
        if (child.version == *newest)
            continue;
        std::optional<TrashFind> find =
            folderFind(childPath(folder, child.entry->name.bytes()), TrashFindGroup::androidNDK,
                       QString::fromUtf16(texts.ruleIdentifier), 0);
        if (!find)
            continue;
        // The name is taken before the find is moved into the output, since its url cannot be
        // relied on afterwards.
        names.append(shownPathText(QFileInfo(find->url).fileName()));
        output.finds.append(std::move(*find));
    }
    // With 25.1.8937393 found and 26.1.10909125 the newest, the explanation reads "25.1.8937393 ·
    // you also have 26.1.10909125".
    if (!output.finds.isEmpty())
        addGroupFinding(output, texts,
                        names.join(QStringLiteral(", ")) + QStringLiteral(" \u00B7 you also have ")
                            + versionText(*newest));
    return output;
}

// Looks only at folders directly inside the runtimes cache and picks them by name prefix and age.
// Folders with other names are passed over however old they are.
TrashFindsScanner::Output TrashFindsScanner::toolLeftoverFinds() const
{
    static constexpr GroupTexts texts{u"Unfinished Codex installs", u"Developer Tools",
                                      u"Nothing changes: Codex uses its finished runtime. They go to the Trash.",
                                      CleanupRisk::low, u"trash.tool-leftovers"};
    const QByteArray folder = homePlace(".cache/codex-runtimes");
    const std::optional<std::vector<DirectoryEntry>> entries = listDirectory(folder);
    if (!entries)
        return {};

    Output output;
    for (const DirectoryEntry& entry : *entries) {
        // A download still going may be younger than a day; one with no date is left alone.
        if (!entry.isDirectory || !entry.name.bytes().starts_with("codex-runtime-install-"sv)
            || !isOlderThan(entry.modified, secondsPerDay))
            continue;
        std::optional<TrashFind> find = folderFind(childPath(folder, entry.name.bytes()), TrashFindGroup::toolLeftover,
                                                   QString::fromUtf16(texts.ruleIdentifier), 1);
        if (find)
            output.finds.append(std::move(*find));
    }
    if (!output.finds.isEmpty())
        addGroupFinding(output, texts, QStringLiteral("Runtime downloads Codex started and replaced"));
    return output;
}

// Splits a folder name into a device and a version. The text before the first "(" is trimmed, its
// last word must be numbers between dots, and the words before that word form the device key.
// "iPhone14,2 17.0 (21A329)" gives "iPhone14,2" and {17, 0}; "17.0 (21A329)" gives an empty key,
// which all names without a device share.
std::optional<TrashFindsScanner::DeviceSupportVersion> TrashFindsScanner::deviceSupportVersion(const QString& name)
{
    QStringView text = name;
    const QList<QStringView> beforeBuild = pieces(name, QLatin1Char('('));
    if (!beforeBuild.isEmpty()) {
        text = beforeBuild.front();
        while (!text.isEmpty() && (text.front() == u' ' || text.front() == u'\t'))
            text = text.mid(1);
        while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\t'))
            text.chop(1);
    }
    const QList<QStringView> words = pieces(text, QLatin1Char(' '));
    if (words.isEmpty())
        return std::nullopt;

    Version version;
    for (const QStringView piece : pieces(words.back(), QLatin1Char('.'))) {
        const std::optional<qint64> number = decimalInteger(piece);
        // One piece that is not a number rejects the name, so "17.x" is not taken for version 17
        // and the folder is left alone.
        if (!number)
            return std::nullopt;
        version.append(*number);
    }
    // A last word made of dots alone has no pieces and would otherwise pass as an empty version.
    if (version.isEmpty())
        return std::nullopt;

    QStringList device;
    // Stops before the last word, which is the version. With a single word the loop does not run
    // and the key stays empty.
    for (qsizetype index = 0; index + 1 < words.size(); ++index)
        device.append(words[index].toString());
    return DeviceSupportVersion{device.join(QLatin1Char(' ')), std::move(version)};
}

// Compares number by number from the left, with the operands swapped so that true means `version`
// is strictly greater. {17, 10} is newer than {17, 9}, where a text comparison would say the
// opposite, and {17, 0} is newer than {17} because the longer one wins on a shared beginning.
// Equal versions give false.
bool TrashFindsScanner::isNewerVersion(const Version& version, const Version& other)
{
    return std::lexicographical_compare(other.begin(), other.end(), version.begin(), version.end());
}

} // namespace corvane
