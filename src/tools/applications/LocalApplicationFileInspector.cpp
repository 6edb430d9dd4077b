/*
 * Measures a location by reading its own attributes first and, for a directory, adding up its
 * contents with one recursive walk. The walk's counters and its set of files already seen are
 * shared by every level of the recursion. An error or a cancellation leaves by exception, so no
 * partly measured candidate is returned.
 */
#include "tools/applications/LocalApplicationFileInspector.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/removal/FileReadError.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/applications/FolderChildren.h"

#include <QUuid>

#include <array>
#include <cerrno>
#include <cstdint>
#include <set>
#include <utility>

namespace corvane {

namespace {

const std::array<QLatin1StringView, 11> packageExtensions{
    QLatin1StringView("app"),        QLatin1StringView("appex"),       QLatin1StringView("bundle"),
    QLatin1StringView("framework"),  QLatin1StringView("plugin"),      QLatin1StringView("xpc"),
    QLatin1StringView("kext"),       QLatin1StringView("qlgenerator"), QLatin1StringView("systemextension"),
    QLatin1StringView("mdimporter"), QLatin1StringView("prefpane"),
};

// Holds the token by reference, so a walk must not outlive the call that supplied it.
struct Walk {
    const std::stop_token& stop;
    qint64 entries = 0;
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    bool containsSymbolicLink = false;
    // A file with several names inside the location takes its blocks once, so the size here is
    // what removing the location frees, the same figure the applications list measures.
    std::set<std::pair<std::uint64_t, std::uint64_t>> countedFiles;

    void countEntry()
    {
        // The count runs across folders, so many small ones still reach a check; the first comes
        // at entry 128.
        ++entries;
        if (entries % 128 == 0 && stop.stop_requested())
            throw CancellationError();
    }

    void walk(const QString& folder)
    {
        QList<FolderChild> children;
        // A folder the walk cannot open is passed over, as an enumerator skips it.
        if (listFolderChildren(folder, HiddenEntries::include, &children) != 0)
            return;
        for (const FolderChild& child : children) {
            countEntry();
            const QString path = folder + QLatin1Char('/') + child.name;
            // Must precede the general error test, or a file deleted during the walk would fail
            // the whole inspection.
            if (child.errorCode == ENOENT)
                continue;
            if (child.errorCode != 0)
                throw FileReadError(path, child.errorCode);
            switch (child.kind) {
            case ItemKind::symbolicLink:
                containsSymbolicLink = true;
                break;
            case ItemKind::regularFile:
                // Inode numbers are unique only within a device, hence the pair. If two names
                // share one 8192-byte file, the first adds 8192 and the second fails to insert and
                // adds nothing.
                if (!countedFiles.emplace(child.identity.device, child.identity.inode).second)
                    break;
                logicalSize += child.logicalSize;
                allocatedSize += child.allocatedSize;
                break;
            case ItemKind::directory:
                // Only children are tested, so a location that is itself an app bundle is still
                // walked. A nested package adds no bytes to the totals.
                if (!LocalApplicationFileInspector::isPackageName(child.name))
                    walk(path);
                break;
            case ItemKind::other:
                break;
            }
        }
    }
};

} // namespace

bool LocalApplicationFileInspector::isPackageName(const QString& name)
{
    const QString extension = lowerCasedExtension(name);
    for (const QLatin1StringView package : packageExtensions) {
        if (extension == package)
            return true;
    }
    return false;
}

ApplicationFileCandidate LocalApplicationFileInspector::inspect(const QString& path, const std::stop_token& stop) const
{
    const QString location = standardizedPath(path);
    ItemAttributes attributes;
    if (const int error = readItemAttributes(pathBytes(location).constData(), &attributes); error != 0)
        throw FileReadError(location, error);

    ApplicationFileCandidate candidate;
    // Fresh at each inspection: two candidates for one path have different ids, and the device and
    // inode texts are what tie them to the same item.
    candidate.id = uuidText(QUuid::createUuid());
    candidate.url = location;
    candidate.volumeIdentifier = QString::fromStdString(attributes.identity.deviceText());
    candidate.fileResourceIdentifier = QString::fromStdString(attributes.identity.inodeText());
    candidate.isSymbolicLink = attributes.kind == ItemKind::symbolicLink;
    candidate.containsSymbolicLink = candidate.isSymbolicLink;
    if (attributes.kind == ItemKind::directory) {
        Walk walk{stop};
        walk.walk(location);
        candidate.logicalSize = walk.logicalSize;
        candidate.allocatedSize = walk.allocatedSize;
        // Replaces the value set above, which is false for any directory, so nothing is lost.
        candidate.containsSymbolicLink = walk.containsSymbolicLink;
    } else {
        candidate.logicalSize = attributes.size;
        candidate.allocatedSize = attributes.allocatedSize;
    }
    return candidate;
}

} // namespace corvane
