/*
 * Infers Full Disk Access from what the process can actually open. The check tries the privacy
 * database under the user's Library, then the one under the system Library, then three folders in
 * the user's Library, and stops at the first success. A refusal and a missing item look the same
 * here, so false means that nothing proved access, not that access was denied.
 */
#include "access/FullDiskAccessChecker.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"

#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace corvane {

namespace {

const QString privacyDatabase = QStringLiteral("Application Support/com.apple.TCC/TCC.db");

QString joined(const QUrl& folder, const QString& relative)
{
    // The separator is added only when missing: a folder of / joined with Library gives /Library,
    // not //Library.
    QString path = folder.toLocalFile();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + relative;
}

bool canOpenFile(const QString& path)
{
    // Non-blocking so that a named pipe put in the file's place cannot hang the check; nothing is read.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

bool listsSomething(const QString& path)
{
    // O_DIRECTORY makes the open fail for anything but a directory, so a plain file at this path
    // counts as no evidence.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // On success the stream owns the descriptor and closedir closes it too; on failure the
    // descriptor still has to be closed here.
    DIR* listing = ::fdopendir(descriptor);
    if (listing == nullptr) {
        ::close(descriptor);
        return false;
    }
    bool found = false;
    while (const dirent* entry = ::readdir(listing)) {
        // Even an empty directory normally yields these two entries, so counting them would make
        // every readable folder look like proof.
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            found = true;
            break;
        }
    }
    ::closedir(listing);
    return found;
}

} // namespace

MacFullDiskAccessChecker::MacFullDiskAccessChecker(QUrl homeURL, QUrl systemLibraryURL)
    : homeURL_(std::move(homeURL))
    , systemLibraryURL_(std::move(systemLibraryURL))
{
}

MacFullDiskAccessChecker MacFullDiskAccessChecker::forCurrentUser()
{
    return MacFullDiskAccessChecker(QUrl::fromLocalFile(AppPaths::fromEnvironment().home()),
                                    QUrl::fromLocalFile(SystemLocations::production().library()));
}

bool MacFullDiskAccessChecker::hasFullDiskAccess() const
{
    const QUrl library = QUrl::fromLocalFile(joined(homeURL_, QStringLiteral("Library")));
    // With a home of /home/me this tries /home/me/Library/Application
    // Support/com.apple.TCC/TCC.db.
    if (canOpenFile(joined(library, privacyDatabase)))
        return true;
    if (canOpenFile(joined(systemLibraryURL_, privacyDatabase)))
        return true;
    // Protected folders: only a listing that shows an entry proves access; an empty one tells nothing.
    for (const QString& folder : {QStringLiteral("Safari"), QStringLiteral("Mail"), QStringLiteral("Messages")}) {
        if (listsSomething(joined(library, folder)))
            return true;
    }
    return false;
}

} // namespace corvane
