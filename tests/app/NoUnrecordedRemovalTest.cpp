/*
 * Runs each listed removal path while the installed journal can record nothing, and checks that
 * the path refuses and leaves the disk alone. Every path is tried on a file and on a folder, each
 * time in a new temporary home. A snapshot of the whole home is taken before the act and compared
 * afterwards. The journal is shared by the whole process, so it is installed before the first act
 * and taken out when the test ends.
 */
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/RemovalsUnrecordableError.h"
#include "cleanup/removal/UnavailableRemovalJournal.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "platform/foundation/AppError.h"
#include "platform/fs/FileIdentity.h"
#include "support/HomeFixture.h"
#include "support/TemporaryDirectory.h"
#include "tools/aiclutter/AIClutterCleaner.h"
#include "tools/applications/ApplicationFileCandidate.h"
#include "tools/applications/ApplicationTrashMover.h"
#include "tools/applications/TrashedItemDeletion.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include <sys/stat.h>

namespace corvane {
namespace {

FileIdentity identityOf(const QString& path)
{
    // lstat describes a symbolic link itself and not what it points to.
    struct stat status {};
    // A missing item gives an empty identity instead of failing the test here.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return FileIdentity{status.st_dev, status.st_ino};
}

// Every entry below the folder, hidden ones too, with each file's bytes.
std::map<QString, QByteArray> tree(const QString& folder)
{
    std::map<QString, QByteArray> found;
    // Hidden entries matter because the Trash lies under .local, which the walk would otherwise
    // skip.
    QDirIterator walk(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString entry = walk.next();
        QFile file(entry);
        // Keys are relative, for example items/report/part.bin. A folder, or a file that cannot be
        // opened, gets the placeholder, so its appearance or loss still changes the map.
        found[QDir(folder).relativeFilePath(entry)] =
            QFileInfo(entry).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>");
    }
    return found;
}

// Where a tool's removal reached the item: the folder of the items and the item in it.
struct Removal {
    QString folder;
    QString name;

    QString path() const { return folder + QLatin1Char('/') + name; }
    RemovalTarget target() const
    {
        // Identity and kind are read from disk on each call, not when the Removal is built. The
        // test builds it before writing the item, so this must be called only once the item
        // exists.
        return RemovalTarget{path(), folder, {name}, identityOf(path()), QFileInfo(path()).isDir()};
    }
};

// Each removal path that acts through the host's removal, as the application builds it, run
// when no recovery database could be opened. Each must refuse with the reason, before it begins.
TEST(NoUnrecordedRemoval, EveryRemovalPathIsRefusedWithItsReasonWhenNothingCanRecordIt)
{
    struct Path {
        const char* name;
        bool inTrash; // acts on an item already in the Trash
        // Runs the act; returns what the page is told, empty when the act went ahead.
        std::function<QString(const Removal&)> run;
    };
    // Turns a refusal into the text a page would be given. Only AppError is caught; another
    // exception escapes and fails the test, and an act that goes through gives an empty string.
    const auto sentenceOf = [](const std::function<void()>& act) -> QString {
        try {
            act();
        } catch (const AppError& error) {
            return error.description();
        }
        return {};
    };
    const Path paths[] = {
        {"ticked files to the Trash: Large & Old Files, Duplicates, Similar Photos, Screenshots, Space Map, Trash "
         "finds",
         false,
         [&](const Removal& removal) {
             // The remover is created inside run, not when the table is built, so it is made after
             // the journal has been installed.
             return sentenceOf([&] { (void)UserSelectedFileTrashService::hostMoveToTrash()(removal.target()); });
         }},
        {"ticked files deleted: the same pages", false,
         [&](const Removal& removal) {
             return sentenceOf([&] { UserSelectedFileTrashService::hostRemovePermanently()(removal.target()); });
         }},
        {"an application's files to the Trash: App Uninstaller, App Leftovers, Space Map", false,
         [&](const Removal& removal) {
             const FileIdentity identity = identityOf(removal.path());
             // This path takes the device and inode as text, so the identity is converted instead
             // of being passed as a FileIdentity.
             ApplicationFileCandidate candidate{QStringLiteral("item"),
                                                removal.path(),
                                                1,
                                                1,
                                                QString::fromStdString(identity.deviceText()),
                                                QString::fromStdString(identity.inodeText())};
             return sentenceOf([&] { (void)ApplicationTrashMover::homeTrashMove()(candidate); });
         }},
        {"deleted from the Trash after the move: App Uninstaller, App Leftovers", true,
         [&](const Removal& removal) {
             // The result says only whether the item was deleted and carries no reason. A fixed
             // text therefore marks the refusal, and the loop checks just that it is not empty.
             return deleteTrashedItemPermanently(removal.path(), identityOf(removal.path()), 0)
                 ? QString()
                 : QStringLiteral("left in the Trash");
         }},
        {"AI clutter to the Trash", false,
         [&](const Removal& removal) {
             return sentenceOf(
                 [&] { AIClutterCleaner::fileManagerRemove()(removal.target(), LFRemovalMethod::moveToTrash); });
         }},
        {"AI clutter deleted", false,
         [&](const Removal& removal) {
             return sentenceOf(
                 [&] { AIClutterCleaner::fileManagerRemove()(removal.target(), LFRemovalMethod::deletePermanently); });
         }},
    };
    const QString reason = QStringLiteral("Opening the database failed: database or disk is full.");
    installRemovalJournal(std::make_shared<UnavailableRemovalJournal>(reason));
    // The destructor removes the journal even if an exception leaves the test early, so later
    // tests in the process do not inherit the refusal.
    struct Uninstall {
        ~Uninstall() { installRemovalJournal(nullptr); }
    } uninstall;

    for (const Path& path : paths) {
        for (const bool isFolder : {false, true}) {
            SCOPED_TRACE(std::string(path.name) + (isFolder ? ", a folder" : ", a file"));
            test::TemporaryDirectory home;
            // Declared after the directory, so it is destroyed first and the home is switched back
            // while the directory still exists.
            const test::ScopedHome scopedHome(home.path());
            const QString trash = home.filePath(".local/share/Trash");
            const Removal removal{path.inTrash ? home.makeDirectory(".local/share/Trash/files")
                                               : home.makeDirectory("items"),
                                  QStringLiteral("report")};
            if (isFolder) {
                // A nested file as well as a direct one, so that a removal which got only part of
                // the way through the folder would show in the snapshot.
                home.writeFile(QDir(home.path()).relativeFilePath(removal.path()) + "/part.bin", "part");
                home.writeFile(QDir(home.path()).relativeFilePath(removal.path()) + "/inner/more.bin", "more");
            } else {
                home.writeFile(QDir(home.path()).relativeFilePath(removal.path()), "report");
            }
            // Taken after the item is written and before the act, so any difference later comes
            // from the removal path.
            const std::map<QString, QByteArray> before = tree(home.path());

            const QString told = path.run(removal);

            if (path.inTrash) {
                EXPECT_FALSE(told.isEmpty());
            } else {
                // The whole description must match, so a different error raised along the way does
                // not pass as the refusal.
                EXPECT_EQ(told, RemovalsUnrecordableError(reason).description());
            }
            // Nothing was touched: not the item, not the Trash, and nothing staged beside it.
            EXPECT_EQ(tree(home.path()), before);
            // Even an empty Trash folder would mean the move had begun. The path that starts in
            // the Trash is left out because the test made that folder itself.
            if (!path.inTrash) {
                EXPECT_FALSE(QFileInfo::exists(trash));
            }
        }
    }
}

} // namespace
} // namespace corvane
