#pragma once

#include "disk/EntryName.h"
#include "disk/FileTimestamp.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/applications/FastAllocatedSize.h"
#include "tools/scanning/ScanFinding.h"
#include "tools/smartscan/trashfinds/TrashFind.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

namespace corvane {

class InstalledAppMatcher;
class UserSelectedFileTrashService;
class VevirOduzDirectoryReading;
struct AuthorizedScanRoot;
struct UserSelectedFileItem;
struct UserSelectedFileTrashResult;

// Looks through a home folder for what can go to the Trash without losing anything the user
// made: project build output, downloaded installers, old editor extension versions, old
// device symbols, older Android NDKs and unfinished tool downloads. Each finder gives its finds and the findings
// that group them; a finding covers exactly the finds with its rule identifier. A plain value
// made for one scan: it reads the disk afresh, writes nothing, keeps nothing and never fails.
// A symbolic link is never offered: listings leave links out and the identity refuses them.
class TrashFindsScanner {
public:
    struct Output {
        QList<TrashFind> finds;
        QList<ScanFinding> findings;
    };

    // One child of a listed folder, its name as the file system gave it.
    struct DirectoryEntry {
        EntryName name;
        bool isDirectory = false;
        std::optional<FileTimestamp> modified;
        qint64 allocatedBytes = 0;
        qint64 logicalBytes = 0; // a regular file's length; 0 otherwise
    };

    // What the removal checks an item against, read without following a final link.
    struct Identity {
        QString volumeIdentifier; // device number, unsigned decimal
        QString fileIdentifier; // inode number, unsigned decimal
        std::optional<QDateTime> modified;
        bool isDirectory = false;
    };

    using Measure = std::function<std::optional<FastAllocatedSize::Result>(const QByteArray& path)>;
    using Version = QList<qint64>;

    struct DeviceSupportVersion {
        QString deviceKey; // empty when the name held only the version
        Version version;

        bool operator==(const DeviceSupportVersion&) const = default;
    };

    // One output folder the project walk found.
    struct ProjectOutput {
        QByteArray projectRoot; // the folder holding the marker and the output
        QByteArray folder;
        QByteArray marker; // the file that made the folder an output

        bool operator==(const ProjectOutput&) const = default;
    };

    // Project outputs smaller than this are not offered.
    static constexpr qint64 projectOutputFloor = 10'000'000;
    // The project walk looks at the home folder and this many levels below it.
    static constexpr int deepestProjectFolder = 8;

    QString home; // standardized by the scan; every place and relative path is taken against it
    QDateTime now; // every age is measured from it
    // For the installer finder alone; when absent it collects the installed apps itself.
    std::shared_ptr<const InstalledAppMatcher> installedApps;
    SystemLocations system = SystemLocations::production(); // where "/Applications" lies
    std::stop_token stop; // a stop ends the project walk and leaves what is not yet measured out
    // How the scan reaches the disk; each left empty takes the production one.
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader;
    Measure measure; // FastAllocatedSize::measure, observing `stop`

    // Every finder in the fixed order, their finds and findings concatenated.
    Output scan() const;

    Output projectBuildFinds() const;
    // Disk images and installer packages in Downloads, Desktop and Documents, one finding
    // each, largest first; the finds in the order found.
    Output installerFinds() const;
    Output editorExtensionFinds() const;
    Output deviceSupportFinds() const;
    Output androidNDKFinds() const;
    Output toolLeftoverFinds() const;

    // What the finders share.

    // The folder's children in listing order, links and unreadable children left out; none
    // when the folder cannot be listed.
    std::optional<std::vector<DirectoryEntry>> listDirectory(const QByteArray& folder) const;
    // None when the item cannot be read or is a symbolic link.
    static std::optional<Identity> identity(const QByteArray& path);
    // The path below home, "" for home itself; none for a path not inside home.
    std::optional<QString> relativePath(const QString& path) const;
    // The same against any folder; both paths are standardized first.
    static std::optional<QString> relativePath(const QString& path, const QString& folder);

    // The project walk and its findings.

    // Appends the outputs and project roots of `folder` and the folders below it, in walk
    // order; `depth` is 0 for home.
    void findProjectOutputs(const QByteArray& folder, int depth, std::vector<ProjectOutput>& outputs,
                            std::vector<QByteArray>& projectRoots) const;
    // The outermost root that holds the output's project, from roots sorted shortest first.
    static QByteArray enclosingProjectRoot(const ProjectOutput& output, const std::vector<QByteArray>& sortedRoots);
    // The latest date among the folder's direct entries.
    std::optional<QDateTime> latestActivity(const QByteArray& folder) const;
    // "worked on today", "worked on 2 days ago", "untouched for 2 months", ...
    static QString projectAgePhrase(const std::optional<QDateTime>& date, const QDateTime& now);
    ScanFinding projectFinding(const QString& ruleIdentifier, const QString& root, QList<TrashFind> finds) const;
    // Before a project find is removed: none while its marker is still where the scan found
    // it, else "<folder name>: its project changed; scan again". None for other finds.
    static std::optional<QString> projectChangeSentence(const TrashFind& find);

    // Removal.

    // Moves the finds to the Trash or deletes them, each only after the removal service found
    // it again as the scan saw it under the home folder's built-in root; a project build only
    // while its project still stands beside it. One that cannot be removed is skipped with its
    // sentence and the rest go on. None when given no finds or when the removal failed as a
    // whole. Blocks; run it off the GUI thread.
    static std::optional<UserSelectedFileTrashResult> removeFinds(const QList<TrashFind>& finds,
                                                                  LFRemovalMethod method);
    // The same through the given home root and removal service.
    static std::optional<UserSelectedFileTrashResult> removeFinds(const QList<TrashFind>& finds, LFRemovalMethod method,
                                                                  const AuthorizedScanRoot& homeRoot,
                                                                  UserSelectedFileTrashService& service);
    // The removal item of a find: a folder is known again by its identity and the size the
    // scan measured, a file also by its length and date. None, with its sentence added to
    // `failures`, for a project build whose project changed.
    static std::optional<UserSelectedFileItem> userSelectedItem(const TrashFind& find, QStringList& failures,
                                                                const QUuid& rootIdentifier);

    // Installers.

    // Appends the installers of `folder` and of its subfolders down to `deepest` levels below
    // the place searched; `depth` is the folder's own level, 0 for the place. Repositories,
    // projects, hidden folders and app bundles are not searched; a package is taken whole.
    void collectInstallers(const QByteArray& folder, int depth, int deepest, QList<TrashFind>& finds) const;
    // "added today", "added 3 days ago", "a month old", "2 months old"; "date unknown"
    // without a date.
    static QString addedPhrase(const std::optional<QDateTime>& date, const QDateTime& now);
    // One of the files whose presence makes a folder a project.
    static bool isProjectMarker(std::string_view name);

    // Versions of developer tools.

    // "iPhone15,2 17.0.3 (21A360)" is the device key "iPhone15,2" and 17.0.3.
    static std::optional<DeviceSupportVersion> deviceSupportVersion(const QString& name);
    // Number by number; of two versions where one begins the other, the longer is newer.
    static bool isNewerVersion(const Version& version, const Version& other);

private:
    // The fixed texts of a finder's one finding.
    struct GroupTexts {
        const char16_t* name;
        const char16_t* category;
        const char16_t* possibleEffect;
        CleanupRisk risk;
        const char16_t* ruleIdentifier;
    };

    const VevirOduzDirectoryReading& reader() const;
    // The listing the project walk decides by: names and kinds alone, without a look at each
    // child, so entries carry no date or size. The full listing where the quick one cannot
    // read the folder, and always when a reader was given.
    std::optional<std::vector<DirectoryEntry>> listWalkedFolder(const QByteArray& folder) const;
    std::optional<FastAllocatedSize::Result> measured(const QByteArray& path) const;
    QByteArray homeBytes() const;
    QByteArray homePlace(const char* relative) const;
    std::optional<TrashFind> installerFind(const QByteArray& path, const DirectoryEntry& entry) const;
    // A folder made a find: measured, at least `floor` bytes, a readable folder inside home.
    std::optional<TrashFind> folderFind(const QByteArray& path, TrashFindGroup group, const QString& ruleIdentifier,
                                        qint64 floor) const;
    // An item inside home made a find with the given size, its identity read afresh; none
    // when it cannot be offered. The caller gives the rule identifier.
    std::optional<TrashFind> itemFind(const QByteArray& path, TrashFindGroup group, qint64 bytes, bool isFolder) const;
    static void addGroupFinding(Output& output, const GroupTexts& texts, QString explanation);
    bool isOlderThan(const std::optional<FileTimestamp>& modified, qint64 seconds) const;
};

} // namespace corvane
