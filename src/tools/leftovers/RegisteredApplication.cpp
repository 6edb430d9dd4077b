/*
 * Looks for a present application behind an identifier, first as an installed bundle and then as a
 * desktop entry file. The short form supplies the standard locator and the desktop's folders to
 * the longer one, which does the search. Folder order matters, because the first matching entry is
 * returned.
 */
#include "tools/leftovers/RegisteredApplication.h"

#include "platform/apps/ApplicationLocator.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"

#include <QDir>

namespace corvane {

namespace {

// An unset variable, or one with only relative entries, gives the fallback. One absolute entry is
// enough to replace the fallback entirely: "/opt/share::data" yields just "/opt/share".
QStringList environmentFolders(const char* name, const QStringList& fallback)
{
    const QString value = qEnvironmentVariable(name);
    QStringList folders;
    for (const QString& folder : value.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Relative entries are invalid in the base-directory rules and are ignored.
        if (QDir::isAbsolutePath(folder))
            folders.append(folder);
    }
    return folders.isEmpty() ? fallback : folders;
}

} // namespace

QStringList desktopEntryFolders()
{
    const QString home = QDir::homePath();
    QStringList dataFolders = environmentFolders("XDG_DATA_HOME", {home + QStringLiteral("/.local/share")});
    dataFolders +=
        environmentFolders("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    // Added whatever the variables say; if they already name these folders, the loop below drops
    // the repeats.
    dataFolders += {home + QStringLiteral("/.local/share/flatpak/exports/share"),
                    QStringLiteral("/var/lib/flatpak/exports/share")};
    QStringList folders;
    for (const QString& folder : dataFolders) {
        // Cleaning comes before the comparison, so "/usr/share/" and "/usr/share" count as one
        // folder, kept at its first position.
        const QString applications = QDir::cleanPath(folder + QStringLiteral("/applications"));
        if (!folders.contains(applications))
            folders.append(applications);
    }
    return folders;
}

// A slash would lead the lookup into another folder, a null character would cut the path short in
// the system call, and the leading dot also rules out "." and "..".
std::optional<QString> registeredApplicationURL(const QString& bundleIdentifier, const ApplicationLocator& locator,
                                                const QStringList& desktopEntryFolders)
{
    // The identifier comes from a Library entry's name: it is only ever one file name.
    if (bundleIdentifier.isEmpty() || bundleIdentifier.contains(QLatin1Char('/'))
        || bundleIdentifier.contains(QChar(u'\0')) || bundleIdentifier.startsWith(QLatin1Char('.')))
        return std::nullopt;
    if (std::optional<QString> bundle = locator.bundlePath(bundleIdentifier))
        return bundle;
    for (const QString& folder : desktopEntryFolders) {
        const QString entry = folder + QLatin1Char('/') + bundleIdentifier + QStringLiteral(".desktop");
        // By its bytes: the identifier is a Library entry's name, which need not be UTF-8.
        PathStatus status;
        // A symbolic link to a regular file counts as an entry; a dangling link or a folder of
        // that name does not.
        if (lookUpPathFollowingLinks(pathBytes(entry).constData(), &status) == 0 && status.isRegularFile)
            return entry;
    }
    return std::nullopt;
}

std::optional<QString> registeredApplicationURL(const QString& bundleIdentifier)
{
    return registeredApplicationURL(bundleIdentifier, ApplicationLocator::standard(), desktopEntryFolders());
}

} // namespace corvane
