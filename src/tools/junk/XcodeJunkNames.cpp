/*
 * Produces the texts shown for an Xcode folder, choosing a builder by folder kind. Archives,
 * device support and derived data are described from a property list inside the folder where it
 * can be read, and otherwise from the folder name. Caches use the folder name alone. A missing or
 * unusable property list therefore only makes the texts plainer and never fails the call.
 */
#include "tools/junk/XcodeJunkNames.h"

#include "disk/FileTimestamp.h"
#include "platform/apps/InfoPlist.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/XcodeJunkScanner.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

namespace corvane::junk {

namespace {

const QString separator = QStringLiteral(" · ");

// A missing key, a value of another type and an empty string all give none, so callers need a
// single fallback. A number is not converted to text.
std::optional<QString> stringValue(const QVariantMap& values, const QString& key)
{
    const auto it = values.constFind(key);
    if (it == values.constEnd() || it->typeId() != QMetaType::QString || it->toString().isEmpty())
        return std::nullopt;
    return it->toString();
}

QString lastComponent(const QString& path)
{
    return QFileInfo(path).fileName();
}

// With the name Shop, version 1.2 and build 34, the first text reads "Shop · Version 1.2 · Build
// 34 · " and the date; without both it is "Shop · " and the date. The second is "Shop archives",
// the same for every build of that name.
XcodeFolderNames archiveNames(const QString& folderPath, const FileTimestamp& modificationDate)
{
    const std::optional<InfoPlist> plist = InfoPlist::readFromFile(folderPath + QStringLiteral("/Info.plist"));
    std::optional<QString> name = plist ? stringValue(plist->values, QStringLiteral("Name")) : std::nullopt;
    if (!name) {
        // "Shop 15-01-2025, 10.23.xcarchive" is Xcode's own naming: the app, then the date.
        const QString stem = deletingPathExtension(lastComponent(folderPath));
        name = stem.section(QLatin1Char(' '), 0, 0);
    }

    QStringList versionAndBuild;
    if (plist) {
        // A missing dictionary becomes an empty map, so both lookups below simply find nothing.
        const QVariantMap properties = plist->values.value(QStringLiteral("ApplicationProperties")).toMap();
        if (const std::optional<QString> version =
                stringValue(properties, QStringLiteral("CFBundleShortVersionString")))
            versionAndBuild.append(QStringLiteral("Version ") + *version);
        if (const std::optional<QString> build = stringValue(properties, QStringLiteral("CFBundleVersion")))
            versionAndBuild.append(QStringLiteral("Build ") + *build);
    }
    QStringList details;
    if (!versionAndBuild.isEmpty())
        details.append(versionAndBuild.join(separator));
    // Always added, so the details are never empty. The text depends on the default locale and the
    // local time zone, which makes it fit for display but not for comparison.
    details.append(QLocale().toString(modificationDate.toDateTime().toLocalTime(), QLocale::ShortFormat));

    return {*name + separator + details.join(separator), *name + QStringLiteral(" archives"),
            QStringLiteral("Select individual distributable builds")};
}

// The folder name serves as both names; the property list can only add the subtitle.
XcodeFolderNames deviceSupportNames(const QString& folderPath)
{
    const QString name = lastComponent(folderPath);
    std::optional<QString> subtitle;
    if (const std::optional<InfoPlist> plist = InfoPlist::readFromFile(folderPath + QStringLiteral("/Info.plist"))) {
        if (const std::optional<QString> version = stringValue(plist->values, QStringLiteral("Version")))
            subtitle = QStringLiteral("Collected symbols report iOS ") + *version;
    }
    return {name, name, subtitle};
}

// Flutter and CocoaPods give every project the same workspace name; the folder holding "ios"
// is what tells the projects apart.
QString projectName(const QString& projectPath)
{
    static const QStringList genericNames{QStringLiteral("Runner"), QStringLiteral("Pods")};
    const QStringList components = projectPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString baseName = components.isEmpty() ? QString() : deletingPathExtension(components.last());
    if (genericNames.contains(baseName)) {
        // Searches from the end, so the innermost "ios" folder decides:
        // /work/shop/ios/Runner.xcworkspace takes "shop" and appends " — Runner". Stopping at
        // index 1 keeps index - 1 valid. Without such a folder the plain base name is used.
        for (qsizetype index = components.size() - 1; index >= 1; --index) {
            if (components.at(index).compare(QLatin1String("ios"), Qt::CaseInsensitive) == 0)
                return XcodeJunkScanner::cleanedFolderName(components.at(index - 1)) + QStringLiteral(" — ") + baseName;
        }
    }
    return XcodeJunkScanner::cleanedFolderName(baseName);
}

XcodeFolderNames derivedDataNames(const QString& folderPath, const QString& homePath)
{
    std::optional<QString> projectPath;
    // The file name is in lower case here, unlike for the other kinds, which matters on a
    // case-sensitive volume.
    if (const std::optional<InfoPlist> plist = InfoPlist::readFromFile(folderPath + QStringLiteral("/info.plist"))) {
        // The workspace path is preferred; the project path is read only when there is none.
        projectPath = stringValue(plist->values, QStringLiteral("WorkspacePath"));
        if (!projectPath)
            projectPath = stringValue(plist->values, QStringLiteral("ProjectPath"));
    }
    if (!projectPath) {
        const QString name = XcodeJunkScanner::cleanedFolderName(lastComponent(folderPath));
        return {name, name, std::nullopt};
    }
    const QString name = projectName(*projectPath);
    return {name, name, xcodeDisplayPath(*projectPath, homePath)};
}

} // namespace

XcodeFolderNames xcodeFolderNames(XcodeFolderKind kind, const QString& folderPath,
                                  const FileTimestamp& modificationDate, const QString& homePath)
{
    switch (kind) {
    case XcodeFolderKind::archive:
        return archiveNames(folderPath, modificationDate);
    case XcodeFolderKind::deviceSupport:
        return deviceSupportNames(folderPath);
    case XcodeFolderKind::derivedData:
        return derivedDataNames(folderPath, homePath);
    // Leaves the switch for the plain naming below, which reads nothing from the folder.
    case XcodeFolderKind::cache:
        break;
    }
    const QString name = XcodeJunkScanner::cleanedFolderName(lastComponent(folderPath));
    return {name, name, QStringLiteral("Regenerated by Xcode")};
}

QString xcodeDisplayPath(const QString& path, const QString& homePath)
{
    const QString home = standardizedPath(homePath);
    const QString standardized = standardizedPath(path);
    // The character after the home path must be a slash: with home /Users/me, /Users/me/Shop
    // becomes ~/Shop, but /Users/me2/Shop stays whole. The size test comes first to keep at() in
    // range, so the home folder itself is also returned in full.
    if (standardized.size() > home.size() && standardized.startsWith(home)
        && standardized.at(home.size()) == QLatin1Char('/'))
        return QLatin1Char('~') + standardized.mid(home.size());
    return standardized;
}

} // namespace corvane::junk
