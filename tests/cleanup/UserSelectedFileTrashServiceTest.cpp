/*
 * Drives the removal service's `remove` over real files in temporary folders and compares its
 * result with what is left on disk. Items pair a file address with a path relative to an
 * authorized folder, optionally with the size, date and identity seen at scan time, and the act
 * that trashes or deletes is passed in, so a test can record it, make it throw or run code around
 * it. The central rule is one of timing: until an item has been removed, a bad item makes `remove`
 * throw and nothing is touched, while afterwards it is reported as that item's failure and the
 * removal stands. Later tests use the host's own acts against a temporary home, with names that
 * are not UTF-8 and with folders swapped for links around the act.
 */
#include "CleanupTestSupport.h"

#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalError.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/UserSelectedFileTrashError.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/FreedesktopTrash.h"
#include "support/HomeFixture.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace corvane {
namespace {

using Case = UserSelectedFileTrashError::Case;

// An `AppError` with a fixed text, thrown by acts to stand for any disk failure. The service puts
// the item's name before that text, so tests expect "a.txt: the disk said no".
class ActError final : public AppError {
public:
    QString description() const override { return QStringLiteral("the disk said no"); }
};

// Records a path as a scan would have seen it, so it must run before the test changes the file.
// `lstat` describes a link itself rather than its target, and supplies the date with its
// nanoseconds, which the checks on small date differences depend on.
UserSelectedFileExpectation expectationOf(const QString& path)
{
    const test::FileFacts facts = test::factsOf(path);
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return UserSelectedFileExpectation{facts.logicalSize,
                                       FileTimestamp{info.st_mtim.tv_sec, static_cast<qint32>(info.st_mtim.tv_nsec)},
                                       facts.deviceText, facts.inodeText};
}

// An authorized folder with files in it, and acts that record what reached them.
struct Removal {
    // `folder` and `roots` must stay declared above `root`: members are initialized in declaration
    // order, and `root` is made from both.
    test::TemporaryDirectory folder;
    test::FakeRootAccess roots;
    AuthorizedScanRoot root = roots.addRoot(folder.path());
    // Paths in the order the recording acts received them. An empty list shows that the service
    // stopped before calling either act.
    QStringList acted;

    // Writes the file first and then describes it, so that with `expected` set the recorded size,
    // date and inode belong to the new contents. The relative path doubles as the item's id, which
    // keeps ids distinct within a test.
    UserSelectedFileItem item(const QString& relative, const QByteArray& contents = "data", bool expected = false)
    {
        folder.writeFile(relative, contents);
        return itemAt(relative, expected);
    }
    // Describes a path without creating anything, which lets a test name a missing file, a link or
    // a folder. With `expected` left false the item has no scan-time identity, and the service
    // treats a link differently in that case.
    UserSelectedFileItem itemAt(const QString& relative, bool expected = false) const
    {
        UserSelectedFileItem item;
        item.id = relative;
        item.url = QUrl::fromLocalFile(folder.filePath(relative));
        item.relativePath = relative;
        item.authorizedRootIdentifier = root.id;
        if (expected)
            item.expected = expectationOf(folder.filePath(relative));
        return item;
    }

    // The returned act holds a pointer to this `Removal`, which therefore has to outlive any
    // service built from it and must not be moved meanwhile.
    UserSelectedFileTrashService::RemovePermanently deleting()
    {
        return [this](const RemovalTarget& target) {
            // Recorded before the deletion, so the list tells which targets were handed over and
            // not whether deleting them worked.
            acted.append(target.path);
            QFileInfo(target.path).isDir() ? QDir(target.path).removeRecursively() : QFile::remove(target.path);
        };
    }
    // Nothing reaches a Trash here: the file is deleted, because what these tests need is that its
    // name becomes free. The path is recorded once, by the inner act.
    UserSelectedFileTrashService::MoveToTrash trashing()
    {
        return [this](const RemovalTarget& target) -> std::optional<QString> {
            deleting()(target);
            return std::nullopt;
        };
    }
    // Uses the recording acts and the fake root access. Folders are refused unless a test asks for
    // them, which is what makes the scenario with a folder in a file's place fail.
    UserSelectedFileTrashService service(bool allowsFolders = false)
    {
        return UserSelectedFileTrashService(trashing(), deleting(), allowsFolders, roots.access());
    }
    UserSelectedFileTrashService service(UserSelectedFileTrashService::MoveToTrash trash,
                                         UserSelectedFileTrashService::RemovePermanently remove,
                                         bool allowsFolders = false)
    {
        return UserSelectedFileTrashService(std::move(trash), std::move(remove), allowsFolders, roots.access());
    }

    // The host's acts, with a Trash inside the folder, and `hook` run right before or right
    // after each act.
    enum class Hook { beforeAct, afterAct };
    // The hook is copied into the acts, but whatever it captures by reference must still exist
    // when `remove` runs. The window before the act lies after the service's checks, and the one
    // after it lies before the service looks at the result.
    UserSelectedFileTrashService hostService(Hook when, std::function<void()> hook)
    {
        // Shared ownership keeps the Trash object alive inside the act after this function has
        // returned. Its place under `folder` lets tests look for entries at "Trash/files/...".
        const auto trash =
            std::make_shared<FreedesktopTrash>(QFile::encodeName(folder.filePath("Trash")).toStdString());
        // Wraps both the trash and the delete act, so one hook serves either mode. If the act
        // throws, the line after it is not reached and an `afterAct` hook does not run.
        const auto around = [when, hook](std::function<void(const RemovalTarget&)> act) {
            return [when, hook, act](const RemovalTarget& target) {
                if (when == Hook::beforeAct)
                    hook();
                act(target);
                if (when == Hook::afterAct)
                    hook();
            };
        };
        const auto trashing = around([trash](const RemovalTarget& target) { moveTargetToTrash(target, *trash); });
        return service(
            [trashing](const RemovalTarget& target) -> std::optional<QString> {
                trashing(target);
                return std::nullopt;
            },
            around(UserSelectedFileTrashService::hostRemovePermanently()));
    }

    // The folder at `relative` is renamed aside and a link to `target` takes its name.
    void swapFolderForLink(const QString& relative, const QString& target) const
    {
        // The rename has to come first, since it frees the name the link then takes. With "cache",
        // the user's files end up under "cache-moved" while "cache/item.bin" leads into the target
        // folder.
        test::renamePath(folder.filePath(relative), folder.filePath(relative + QStringLiteral("-moved")));
        test::makeLink(folder.filePath(relative), target);
    }
};

// The bookkeeping that must hold whatever happened. Moved and gone ids are sets, so the items of
// one call need distinct ids or the sum falls short.
void expectConsistent(const UserSelectedFileTrashResult& result, qsizetype itemCount)
{
    // One message per skipped item: an item must not fail twice, nor be skipped without a reason.
    EXPECT_EQ(result.skippedItemCount, result.failures.size());
    // An item ends as moved, already gone or skipped, and in just one of them. For one file
    // removed and one refused that is 1 + 0 + 1 = 2.
    EXPECT_EQ(result.movedItemIdentifiers.size() + result.goneItemIdentifiers.size() + result.skippedItemCount,
              itemCount);
    // The trash acts used with this check return `std::nullopt`, so no item may be counted as left
    // in the Trash.
    EXPECT_EQ(result.leftInTrashCount, 0);
}

// Turns a thrown `AppError` into its text so that scenarios can compare sentences. Other exception
// types pass through and fail the test.
QString callError(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AppError& error) {
        return error.description();
    }
    // A marker that equals none of the expected sentences, so a call that does not throw shows up
    // as a plain mismatch.
    return QStringLiteral("<no error>");
}

// Runs each scenario in both modes, since the refusal must not depend on whether files are trashed
// or deleted. The exact sentence matters as much as the throw: it tells which of the checks
// refused.
TEST(UserSelectedFileTrashService, RefusesTheWholeSelectionBeforeAnythingIsRemoved)
{
    struct Scenario {
        const char* name;
        // These build their files inside the `Removal` they are given, and may also change its
        // roots, so a scenario needs a fresh one.
        std::function<QList<UserSelectedFileItem>(Removal&)> items;
        std::function<QList<AuthorizedScanRoot>(Removal&)> roots;
        QString sentence;
    };
    const auto ownRoot = [](Removal& r) { return QList<AuthorizedScanRoot>{r.root}; };
    const QString mismatch = QStringLiteral("A selected file no longer matches its authorized scan location.");
    const QString noAuthorization = QStringLiteral("A selected file no longer has its exact folder authorization.");
    const Scenario scenarios[] = {
        {"nothing selected", [](Removal&) { return QList<UserSelectedFileItem>(); },
         [](Removal&) { return QList<AuthorizedScanRoot>(); },
         QStringLiteral("Select at least one file to move to the Trash.")},
        {"two folders with one id", [](Removal& r) { return QList{r.item("a.txt")}; },
         [](Removal& r) {
             // The same folder given twice makes its id ambiguous. The selection is refused with
             // the same sentence as when no folder is given, rather than one of the two being
             // picked.
             return QList{r.root, r.root};
         },
         noAuthorization},
        {"no folders", [](Removal& r) { return QList{r.item("a.txt")}; },
         [](Removal&) { return QList<AuthorizedScanRoot>(); }, noAuthorization},
        {"dot-dot in the first item",
         [](Removal& r) {
             UserSelectedFileItem item = r.item("a.txt");
             // Resolved, this is "a.txt" again, and the address still points at that file. The
             // refusal therefore rests on the ".." in the path itself, not on where it leads.
             item.relativePath = QStringLiteral("sub/../a.txt");
             return QList{item};
         },
         ownRoot, mismatch},
        {"empty relative path",
         [](Removal& r) {
             UserSelectedFileItem item = r.item("a.txt");
             item.relativePath.clear();
             return QList{item};
         },
         ownRoot, mismatch},
        {"relative path from the top",
         [](Removal& r) {
             UserSelectedFileItem item = r.item("a.txt");
             item.relativePath = QStringLiteral("/a.txt");
             return QList{item};
         },
         ownRoot, mismatch},
        {"the folder itself",
         [](Removal& r) {
             UserSelectedFileItem item = r.item("a.txt");
             item.relativePath = QStringLiteral(".");
             // Address and relative path agree here, so a mere comparison of the two would accept
             // the item. It must still be refused, because removing it would take away the
             // authorized folder itself.
             item.url = QUrl::fromLocalFile(r.folder.path());
             return QList{item};
         },
         ownRoot, mismatch},
        {"address elsewhere",
         [](Removal& r) {
             UserSelectedFileItem item = r.item("a.txt");
             // The other file has to exist, so that the refusal comes from address and relative
             // path disagreeing and not from a missing file.
             r.item("b.txt");
             item.url = QUrl::fromLocalFile(r.folder.filePath("b.txt"));
             return QList{item};
         },
         ownRoot, mismatch},
        {"a link without a scan-time identity",
         [](Removal& r) {
             r.item("target.txt");
             test::makeLink(r.folder.filePath("a.txt"), r.folder.filePath("target.txt"));
             // The link is described without a scan-time identity, which refuses the selection. A
             // link whose item carries one gets a different message, covered in the next test.
             return QList{r.itemAt("a.txt")};
         },
         ownRoot, QStringLiteral("A selected file contains a symbolic link and cannot be moved safely.")},
        {"folder that cannot be resolved",
         [](Removal& r) {
             // Makes resolving the folder fail. The item itself is in order, and the error's own
             // sentence has to reach the caller unchanged.
             r.roots.failure = AuthorizedRootError(AuthorizedRootError::Case::locationUnavailable);
             return QList{r.item("a.txt")};
         },
         ownRoot, QStringLiteral("The selected folder is not currently available.")},
        {"an item left alone, then a mismatch",
         [](Removal& r) {
             UserSelectedFileItem mismatched = r.item("b.txt");
             mismatched.relativePath = QStringLiteral("x/../b.txt");
             // "gone.txt" was never written, so it comes first and is passed over without a
             // removal. Passing over an item must not count as having started: the mismatch behind
             // it still refuses the whole selection.
             return QList{r.itemAt("gone.txt"), mismatched};
         },
         ownRoot, mismatch},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        for (const RemovalMode mode : {RemovalMode::moveToTrash, RemovalMode::deletePermanently}) {
            // Built anew for each mode, so files, links and root failures from one run cannot
            // affect the other.
            Removal removal;
            const QList<UserSelectedFileItem> items = scenario.items(removal);
            const QList<AuthorizedScanRoot> roots = scenario.roots(removal);
            UserSelectedFileTrashService service = removal.service();

            EXPECT_EQ(callError([&] { service.remove(items, roots, mode); }), scenario.sentence);
            EXPECT_TRUE(removal.acted.isEmpty());
        }
    }
}

// Many of these problems would throw if they came first. Here a good file precedes them and is
// removed, so throwing would lose the report of what has already gone; the service has to return a
// result and name the problem beside the item.
TEST(UserSelectedFileTrashService, AfterARemovalAProblemOnlyLeavesItsItemAlone)
{
    struct Scenario {
        const char* name;
        std::function<UserSelectedFileItem(Removal&)> item;
        std::optional<QString> failure; // none: the item is removed too; alreadyGone: found gone
    };
    // Compared only by the test and never expected as a message: it selects the branch where the
    // item counts as gone and there is no failure.
    const QString alreadyGone = QStringLiteral("<already gone>");
    // Sets the file's date a given number of nanoseconds after the expected one, while size and
    // identity still match. The offset is split into whole seconds and a rest: 2'000'000 gives 0 s
    // and 2'000'000 ns, and 5'000'000'000 gives 5 s and 0 ns.
    const auto withSeconds = [](Removal& r, qint64 nanosecondsLater) {
        UserSelectedFileItem item = r.item("bad.txt", "data", true);
        item.expected->modificationDate = FileTimestamp{1'700'000'000, 0};
        test::setModificationTime(r.folder.filePath("bad.txt"), 1'700'000'000 + nanosecondsLater / 1'000'000'000,
                                  nanosecondsLater % 1'000'000'000);
        return item;
    };
    const Scenario scenarios[] = {
        {"dot-dot",
         [](Removal& r) {
             UserSelectedFileItem item = r.item("bad.txt");
             item.relativePath = QStringLiteral("x/../bad.txt");
             return item;
         },
         QStringLiteral("bad.txt: A selected file no longer matches its authorized scan location.")},
        {"unknown folder",
         [](Removal& r) {
             UserSelectedFileItem item = r.item("bad.txt");
             // A newly made id matches none of the roots passed in, so there is no folder the item
             // could be checked against.
             item.authorizedRootIdentifier = QUuid::createUuid();
             return item;
         },
         QStringLiteral("bad.txt: A selected file no longer has its exact folder authorization.")},
        {"link without a scan-time identity",
         [](Removal& r) {
             r.item("target.txt");
             test::makeLink(r.folder.filePath("bad.txt"), r.folder.filePath("target.txt"));
             return r.itemAt("bad.txt");
         },
         QStringLiteral("bad.txt: A selected file contains a symbolic link and cannot be moved safely.")},
        // Deleted by hand after the scan: nothing to do and nothing failed.
        {"gone", [](Removal& r) { return r.itemAt("bad.txt"); }, alreadyGone},
        {"its folder gone", [](Removal& r) { return r.itemAt("away/bad.txt"); }, alreadyGone},
        {"a link to nothing in its place",
         [](Removal& r) {
             // The name is still taken, by a link whose target does not exist. That is not the
             // same as being gone, so it must be a failure and not end up in
             // `goneItemIdentifiers`.
             test::makeLink(r.folder.filePath("bad.txt"), r.folder.filePath("nowhere.txt"));
             UserSelectedFileItem item = r.itemAt("bad.txt");
             // When a display name is set, the message starts with it. Otherwise it starts with
             // the last part of the path, as "linked/bad.txt" being reported as "bad.txt" shows.
             item.displayName = QStringLiteral("Old Report");
             return item;
         },
         QStringLiteral("Old Report: no longer available; scan again")},
        {"link with a scan-time identity",
         [](Removal& r) {
             UserSelectedFileItem item = r.item("target.txt", "data", true);
             test::makeLink(r.folder.filePath("bad.txt"), r.folder.filePath("target.txt"));
             // The item now names the link but keeps the facts of "target.txt". A check that
             // followed the link would find size, date and identity all matching, so the link
             // itself must be what refuses it.
             item.id = item.relativePath = QStringLiteral("bad.txt");
             item.url = QUrl::fromLocalFile(r.folder.filePath("bad.txt"));
             return item;
         },
         QStringLiteral("bad.txt: its location contains a symbolic link")},
        {"parent folder is a link",
         [](Removal& r) {
             r.folder.writeFile("real/bad.txt", "data");
             test::makeLink(r.folder.filePath("linked"), r.folder.filePath("real"));
             UserSelectedFileItem item = r.itemAt("linked/bad.txt");
             // Taken through the real folder, so the file's facts match. Only the linked folder on
             // the way to it is left as a reason to refuse.
             item.expected = expectationOf(r.folder.filePath("real/bad.txt"));
             return item;
         },
         QStringLiteral("bad.txt: its location contains a symbolic link")},
        {"a folder where folders are not allowed",
         [](Removal& r) {
             r.folder.makeDirectory("bad.txt");
             return r.itemAt("bad.txt");
         },
         QStringLiteral("bad.txt: no longer available; scan again")},
        {"one byte larger",
         [](Removal& r) {
             UserSelectedFileItem item = r.item("bad.txt", "data", true);
             // Four bytes were expected and five are there. The rewrite happens after the
             // expectation was taken, so this is the change a user would cause between scan and
             // removal.
             r.folder.writeFile("bad.txt", "data!");
             return item;
         },
         QStringLiteral("bad.txt: file size changed after the scan; rescan first")},
        {"size is told before the date",
         [&](Removal& r) {
             // Date and size both differ: the date by 5 s, the size by one byte. Exactly one
             // message may come back, and it must be the one about the size.
             UserSelectedFileItem item = withSeconds(r, 5'000'000'000);
             item.expected->logicalSize += 1;
             return item;
         },
         QStringLiteral("bad.txt: file size changed after the scan; rescan first")},
        {"dates 0.002 s apart", [&](Removal& r) { return withSeconds(r, 2'000'000); },
         QStringLiteral("bad.txt: file changed after the scan; rescan first")},
        {"dates 0.0005 s apart", [&](Removal& r) { return withSeconds(r, 500'000); }, std::nullopt},
        {"dates exactly 0.001 s apart", [&](Removal& r) { return withSeconds(r, 1'000'000); }, std::nullopt},
        {"no date expected",
         [&](Removal& r) {
             // The dates are 9 s apart, far beyond the 0.001 s still accepted, but without an
             // expected date there is nothing to compare and the file is removed.
             UserSelectedFileItem item = withSeconds(r, 9'000'000'000);
             item.expected->modificationDate = std::nullopt;
             return item;
         },
         std::nullopt},
        {"another file under the name",
         [](Removal& r) {
             UserSelectedFileItem item = r.item("bad.txt", "data", true);
             // Size and date still match, as they would for a copy put in the file's place, so
             // only the identity can give it away.
             item.expected->fileIdentifier = QStringLiteral("1");
             return item;
         },
         QStringLiteral("bad.txt: file identity changed after the scan; rescan first")},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Removal removal;
        // Braced lists are evaluated left to right and the service takes items in this order.
        // "good.txt" must stay first, or the problem would meet the service before a removal and
        // be thrown.
        const QList<UserSelectedFileItem> items{removal.item("good.txt"), scenario.item(removal)};
        UserSelectedFileTrashService service = removal.service();

        const UserSelectedFileTrashResult result = service.remove(items, {removal.root}, RemovalMode::moveToTrash);

        expectConsistent(result, 2);
        EXPECT_TRUE(result.movedItemIdentifiers.contains(QStringLiteral("good.txt")));
        // An empty optional equals no string, so scenarios without a failure skip this branch and
        // reach the last one.
        if (scenario.failure == alreadyGone) {
            EXPECT_TRUE(result.failures.isEmpty()) << result.failures.join(u'\n').toStdString();
            EXPECT_EQ(result.goneItemIdentifiers, QSet<QString>{items.constLast().id});
            EXPECT_FALSE(result.movedItemIdentifiers.contains(items.constLast().id));
            // One act, for "good.txt". The service must find out that the other item is missing
            // without handing it to the act.
            EXPECT_EQ(removal.acted.size(), 1);
        } else if (scenario.failure) {
            EXPECT_EQ(result.failures, QStringList{*scenario.failure});
            EXPECT_EQ(removal.acted.size(), 1);
        } else {
            EXPECT_TRUE(result.failures.isEmpty()) << result.failures.join(u'\n').toStdString();
        }
    }
}

// Neither a normal return nor an exception from the act is taken at its word. If the file is still
// there after a normal return, that is a failure; if deletion throws but the file is gone, that is
// a success. The exception is an error saying the deletion was incomplete, which stays a failure
// even though the name is free.
TEST(UserSelectedFileTrashService, TheActsOutcomeDecidesWhatCountsAsRemoved)
{
    using Act = std::function<void(const RemovalTarget&)>;
    const Act throwAfterDeleting = [](const RemovalTarget& target) {
        // The file is gone by the time the error is thrown, so the error and the state of the disk
        // contradict each other.
        QFile::remove(target.path);
        throw ActError();
    };
    const Act throwOnly = [](const RemovalTarget&) { throw ActError(); };
    // The item's name is free, but the deletion says part of it is left under another name.
    const Act throwPartlyDone = [](const RemovalTarget& target) {
        QFile::remove(target.path);
        // On disk this looks the same as `throwAfterDeleting`: the name is free. Only the kind of
        // error tells them apart, so the service cannot decide by looking at the path alone.
        throw RemovalError(RemovalError::Action::delete_, SafeRemovalError{SafeRemovalError::Failure::incomplete, 0});
    };
    const Act doNothing = [](const RemovalTarget&) {};
    const Act deleteIt = [](const RemovalTarget& target) { QFile::remove(target.path); };
    const RemovalMode trash = RemovalMode::moveToTrash;
    const RemovalMode erase = RemovalMode::deletePermanently;
    struct Scenario {
        const char* name;
        RemovalMode mode;
        Act act;
        bool veto;
        std::optional<QString> failure;
    };
    const Scenario scenarios[] = {
        {"moved to the Trash", trash, deleteIt, false, std::nullopt},
        {"the Trash refuses", trash, throwOnly, false, QStringLiteral("a.txt: the disk said no")},
        {"the Trash claims success but the file stays", trash, doNothing, false,
         QStringLiteral("a.txt: still in place after moving to the Trash")},
        {"deleted", erase, deleteIt, false, std::nullopt},
        {"deletion reports an error but the file is gone", erase, throwAfterDeleting, false, std::nullopt},
        {"deletion fails", erase, throwOnly, false, QStringLiteral("a.txt: the disk said no")},
        {"deletion claims success but the file stays", erase, doNothing, false,
         QStringLiteral("a.txt: couldn’t be fully deleted")},
        {"deletion stops part-way with the rest hidden", erase, throwPartlyDone, false,
         QStringLiteral("a.txt: Part of it could not be deleted, so the rest was put back.")},
        {"a veto keeps the file", erase, deleteIt, true, QStringLiteral("a.txt: keep this one")},
        {"a veto does not apply to the Trash", trash, deleteIt, true, std::nullopt},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Removal removal;
        UserSelectedFileItem item = removal.item("a.txt", "some bytes");
        // The check belongs to the item and the text it returns becomes the failure's reason. It
        // is set in trash mode too, to show that it has no say there.
        if (scenario.veto)
            item.permanentDeleteCheck = [](const QUrl&) {
                return std::optional<QString>(QStringLiteral("keep this one"));
            };
        // Measured now because the file will be gone afterwards. The service counts the space
        // allocated on disk, which can differ from the ten bytes written.
        const qint64 allocated = test::factsOf(removal.folder.filePath("a.txt")).allocatedSize;
        int calls = 0;
        const auto counted = [&](const RemovalTarget& target) {
            // Counted before the act runs, so acts that throw are counted as well.
            ++calls;
            scenario.act(target);
        };
        UserSelectedFileTrashService service = removal.service(
            [&](const RemovalTarget& target) -> std::optional<QString> {
                counted(target);
                return std::nullopt;
            },
            counted);

        const UserSelectedFileTrashResult result = service.remove({item}, {removal.root}, scenario.mode);

        expectConsistent(result, 1);
        if (scenario.failure) {
            EXPECT_EQ(result.failures, QStringList{*scenario.failure});
            // A failed item adds no bytes, not even when the act stopped part-way and its name is
            // free.
            EXPECT_EQ(result.trashedBytes, 0);
        } else {
            EXPECT_EQ(result.movedItemIdentifiers, QSet<QString>{QStringLiteral("a.txt")});
            EXPECT_EQ(result.trashedBytes, allocated);
        }
        // Reads as (veto and erase) ? 0 : 1. A veto has to stop the item before the act is called,
        // and in the other scenarios the act runs exactly once, with no second try after an error.
        EXPECT_EQ(calls, scenario.veto && scenario.mode == erase ? 0 : 1);
    }
}

// A folder has no single size or date to compare, so its expectation is a total and the newest
// date inside it. Each is optional and checked only when given. The bytes counted are those the
// scan expected, so a folder without an expected size is removed but adds 0.
TEST(UserSelectedFileTrashService, AFolderIsMeasuredAgainBeforeItGoes)
{
    const FileTimestamp newest{1'700'000'000, 0};
    struct Scenario {
        const char* name;
        std::optional<qint64> expectedBytes;
        std::optional<FileTimestamp> expectedNewest;
        QByteArray contents;
        std::optional<QString> failure;
        // What `trashedBytes` must be. It is 0 for refused folders, and also for folders that are
        // removed with no expected size or a negative one.
        qint64 countedBytes;
    };
    const Scenario scenarios[] = {
        {"size and newest change as scanned", 4096, newest, QByteArray(4096, 'x'), std::nullopt, 4096},
        {"nothing expected counts nothing", std::nullopt, std::nullopt, QByteArray(4096, 'x'), std::nullopt, 0},
        {"a negative size counts nothing", -1, std::nullopt, QByteArray(10, 'x'), std::nullopt, 0},
        {"grew since the scan", 4096, std::nullopt, QByteArray(5000, 'x'),
         QStringLiteral("cache: folder size changed after the scan; rescan first"), 0},
        {"changed since the scan", std::nullopt, FileTimestamp{1'600'000'000, 0}, QByteArray(10, 'x'),
         QStringLiteral("cache: folder changed after the scan; rescan first"), 0},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Removal removal;
        const QString file = removal.folder.writeFile("cache/blob", scenario.contents);
        // Only the file gets this date; the folder around it keeps the one from its creation. The
        // date 1'600'000'000 in the last scenario is older than this one, so the folder counts as
        // changed.
        test::setModificationTime(file, newest.seconds, 0);
        UserSelectedFileItem item = removal.itemAt("cache");
        item.expectedBytes = scenario.expectedBytes;
        item.expectedNewestModification = scenario.expectedNewest;
        // Folders are allowed here, and the host's own deletion is used so that a real folder with
        // contents is removed. The trash act is only there to fill its place, as this test
        // deletes.
        UserSelectedFileTrashService service(removal.trashing(), UserSelectedFileTrashService::hostRemovePermanently(),
                                             true, removal.roots.access());

        const UserSelectedFileTrashResult result =
            service.remove({item}, {removal.root}, RemovalMode::deletePermanently);

        expectConsistent(result, 1);
        EXPECT_EQ(result.failures, scenario.failure ? QStringList{*scenario.failure} : QStringList());
        EXPECT_EQ(result.trashedBytes, scenario.countedBytes);
        // The file survives exactly when a failure is expected, which shows that the measuring
        // comes before any deletion.
        EXPECT_EQ(test::entryExists(removal.folder.filePath("cache/blob")), scenario.failure.has_value());
    }
}

TEST(UserSelectedFileTrashService, TheHostActsDeleteOrMoveToTheUsersTrash)
{
    test::HomeFixture home;
    // Has to live until the last `remove`: the host's trash act is expected to use the Trash under
    // this home, not that of the user running the tests.
    const test::ScopedHome scopedHome(home.homePath());
    test::FakeRootAccess roots;
    const AuthorizedScanRoot root = roots.addRoot(home.homePath());
    const QString kept = home.addFile(QStringLiteral("Downloads/kept.dmg"), "disk image");
    const QString gone = home.addFile(QStringLiteral("Downloads/gone.dmg"), "disk image");
    const auto itemFor = [&](const QString& relative) {
        // The values are positional, the sixth being the scan-time identity and the seventh the
        // display name. A change in the order of the struct's fields has to be followed here and
        // in the other lists like it.
        return UserSelectedFileItem{relative,     QUrl::fromLocalFile(home.path(relative)), relative,     root.id,
                                    std::nullopt, expectationOf(home.path(relative)),       std::nullopt, {},
                                    std::nullopt};
    };
    UserSelectedFileTrashService service(UserSelectedFileTrashService::hostMoveToTrash(),
                                         UserSelectedFileTrashService::hostRemovePermanently(), false, roots.access());

    const UserSelectedFileTrashResult trashed =
        service.remove({itemFor("Downloads/kept.dmg")}, {root}, RemovalMode::moveToTrash);
    const UserSelectedFileTrashResult deleted =
        service.remove({itemFor("Downloads/gone.dmg")}, {root}, RemovalMode::deletePermanently);

    EXPECT_TRUE(trashed.failures.isEmpty()) << trashed.failures.join(u'\n').toStdString();
    EXPECT_TRUE(deleted.failures.isEmpty()) << deleted.failures.join(u'\n').toStdString();
    EXPECT_FALSE(test::entryExists(kept));
    EXPECT_FALSE(test::entryExists(gone));
    // A Trash entry has two halves, the file under "files" and its record under "info". Both must
    // be there, since the record is what allows the file to be restored.
    EXPECT_TRUE(test::entryExists(home.path(QStringLiteral(".local/share/Trash/files/kept.dmg"))));
    EXPECT_TRUE(test::entryExists(home.path(QStringLiteral(".local/share/Trash/info/kept.dmg.trashinfo"))));
    // Permanent deletion must not pass through the Trash, so no copy may turn up there.
    EXPECT_FALSE(test::entryExists(home.path(QStringLiteral(".local/share/Trash/files/gone.dmg"))));
}

// Reads through the system calls with the path's raw bytes, so no conversion to text can turn one
// name into another. It returns at most 256 bytes, enough for the short contents compared here;
// longer files would come back cut.
QByteArray bytesAt(const QByteArray& path)
{
    const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    // Any failure to open gives this marker, which differs from the contents the test writes. A
    // failed read gives an empty array instead.
    if (descriptor < 0)
        return "<missing>";
    char buffer[256];
    const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
    ::close(descriptor);
    return QByteArray(buffer, count > 0 ? qsizetype(count) : 0);
}

// The same facts as `expectationOf`, but taken from a path in bytes, for names that ordinary text
// cannot carry. Device and inode are written as decimal text.
UserSelectedFileExpectation expectationAt(const QByteArray& path)
{
    struct stat info {};
    // Has to be `EXPECT` and not `ASSERT`, because the latter returns without a value and works
    // only in functions returning void.
    EXPECT_EQ(::lstat(path.constData(), &info), 0);
    return UserSelectedFileExpectation{qint64(info.st_size),
                                       FileTimestamp{info.st_mtim.tv_sec, static_cast<qint32>(info.st_mtim.tv_nsec)},
                                       QString::number(info.st_dev), QString::number(info.st_ino)};
}

void writeBytesAt(const QByteArray& path, const QByteArray& contents)
{
    // `O_EXCL` makes an existing name an error, so a file left over from an earlier step fails the
    // test instead of being overwritten.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_GE(descriptor, 0) << path.toStdString();
    ASSERT_EQ(::write(descriptor, contents.constData(), size_t(contents.size())), contents.size());
    ::close(descriptor);
}

// On Linux a file name is bytes and need not be valid text. Three things are held here: such a
// file goes to the Trash under its own bytes, its record leads back to those bytes, and a name
// already damaged by a lossy reading is refused even though a file of that name exists.
TEST(UserSelectedFileTrashService, ANameThatIsNotUtf8GoesToTheTrashAndComesBackByItsOwnBytes)
{
    test::HomeFixture home;
    const test::ScopedHome scopedHome(home.homePath());
    test::FakeRootAccess roots;
    const AuthorizedScanRoot root = roots.addRoot(home.homePath());
    const QByteArray downloads = QFile::encodeName(home.path(QStringLiteral("Downloads")));
    QDir().mkpath(home.path(QStringLiteral("Downloads")));
    // What a lossy reading makes of the other two: a file of its own, which must stay untouched.
    writeBytesAt(downloads + "/\xef\xbf\xbd.bin", "the neighbour");
    UserSelectedFileTrashService service(UserSelectedFileTrashService::hostMoveToTrash(),
                                         UserSelectedFileTrashService::hostRemovePermanently(), false, roots.access());
    const QByteArray trash = QFile::encodeName(home.path(QStringLiteral(".local/share/Trash")));

    // Neither name is valid UTF-8: a lone E9 byte starts a sequence that the dot does not
    // continue, and FF does not occur in UTF-8 at all. Read lossily, "\xff.bin" becomes the
    // neighbour's name, so a wrong conversion would take the wrong file.
    for (const QByteArray& name : {QByteArray("caf\xe9.txt"), QByteArray("\xff.bin")}) {
        SCOPED_TRACE(name.toPercentEncoding().toStdString());
        const QByteArray original = downloads + "/" + name;
        writeBytesAt(original, "the user's pick");
        // As a tool builds the item from the names its walk read.
        const UserSelectedFileItem item{QString::fromLatin1(name.toPercentEncoding()),
                                        QUrl::fromLocalFile(pathText(original)),
                                        QStringLiteral("Downloads/") + pathText(name),
                                        root.id,
                                        std::nullopt,
                                        expectationAt(original),
                                        std::nullopt,
                                        {},
                                        std::nullopt};

        const UserSelectedFileTrashResult trashed = service.remove({item}, {root}, RemovalMode::moveToTrash);

        EXPECT_TRUE(trashed.failures.isEmpty()) << trashed.failures.join(u'\n').toStdString();
        EXPECT_EQ(trashed.movedItemIdentifiers, QSet<QString>{item.id});
        EXPECT_EQ(bytesAt(original), "<missing>");
        EXPECT_EQ(bytesAt(trash + "/files/" + name), "the user's pick");
        EXPECT_EQ(bytesAt(downloads + "/\xef\xbf\xbd.bin"), "the neighbour");

        // Put back as a Trash client does: the record's path, percent-decoded, names the bytes.
        const QByteArray record = bytesAt(trash + "/info/" + name + ".trashinfo");
        // The leading newline makes the match start at the beginning of a line. If it is found at
        // 12, the value starts at 12 + 6 = 18; for "/a" the next newline is at 20 and the length
        // is 20 - 12 - 6 = 2. The second search starts at `at + 1` so as not to find the same
        // newline again.
        const qsizetype at = record.indexOf("\nPath=");
        ASSERT_GE(at, 0) << record.toStdString();
        const QByteArray recorded = record.sliced(at + 6, record.indexOf('\n', at + 1) - at - 6);
        EXPECT_EQ(QByteArray::fromPercentEncoding(recorded), original);
        // Besides proving the restore, this puts both files back in "Downloads", where the checks
        // after the loop need them.
        ASSERT_EQ(
            ::rename((trash + "/files/" + name).constData(), QByteArray::fromPercentEncoding(recorded).constData()), 0);
        EXPECT_EQ(bytesAt(original), "the user's pick");
    }

    // A name read lossily would name the neighbour: it is left alone, and so is everything else.
    const QByteArray latin = downloads + "/caf\xe9.txt";
    // Address and relative path are damaged in the same way, so they agree, and no identity is
    // given that could reveal the wrong file. The name they form belongs to the neighbour, so the
    // replacement mark in it is the only warning left.
    const UserSelectedFileItem lossy{QStringLiteral("lossy"),
                                     QUrl::fromLocalFile(QString::fromUtf8(downloads + "/\xff.bin")),
                                     QString::fromUtf8("Downloads/\xff.bin"),
                                     root.id,
                                     std::nullopt,
                                     std::nullopt,
                                     QStringLiteral("lossy.bin"),
                                     {},
                                     std::nullopt};
    const UserSelectedFileTrashResult refused = service.remove({lossy}, {root}, RemovalMode::deletePermanently);
    // Returned as a failure and not thrown, although nothing was removed before it in this call.
    EXPECT_EQ(refused.failures,
              QStringList{QStringLiteral("lossy.bin: its name could not be read exactly, so it was left alone")});
    EXPECT_EQ(bytesAt(downloads + "/\xef\xbf\xbd.bin"), "the neighbour");
    EXPECT_EQ(bytesAt(downloads + "/\xff.bin"), "the user's pick");
    EXPECT_EQ(bytesAt(latin), "the user's pick");

    // Left alone, it is named as the rows show it: the byte that is not text as the replacement
    // mark, never as a character no font draws.
    UserSelectedFileItem kept{QStringLiteral("kept"),
                              QUrl::fromLocalFile(pathText(latin)),
                              QStringLiteral("Downloads/") + pathText("caf\xe9.txt"),
                              root.id,
                              std::nullopt,
                              expectationAt(latin),
                              std::nullopt,
                              {},
                              std::nullopt};
    // The item is in order and its identity matches, so it gets as far as the veto. That is the
    // simplest way to a message that has to show the odd name.
    kept.permanentDeleteCheck = [](const QUrl&) { return std::optional<QString>(QStringLiteral("changed")); };
    const UserSelectedFileTrashResult vetoed = service.remove({kept}, {root}, RemovalMode::deletePermanently);
    EXPECT_EQ(vetoed.failures, QStringList{QStringLiteral("caf\uFFFD.txt: changed")});
    EXPECT_EQ(bytesAt(latin), "the user's pick");
}

TEST(UserSelectedFileTrashService, AFolderSwappedForALinkAfterTheCheckSendsNothingOutside)
{
    for (const RemovalMode mode : {RemovalMode::deletePermanently, RemovalMode::moveToTrash}) {
        SCOPED_TRACE(mode == RemovalMode::deletePermanently ? "delete" : "trash");
        Removal removal;
        test::TemporaryDirectory outside;
        // Has the same name as the user's pick, so following the link would find a file and remove
        // it.
        const QString outsideFile = outside.writeFile("item.bin", "not the user's pick");
        const UserSelectedFileItem item = removal.item("cache/item.bin", "selected", true);
        // Runs between the last check and the act: the folder on the way becomes a link.
        UserSelectedFileTrashService service = removal.hostService(
            Removal::Hook::beforeAct, [&] { removal.swapFolderForLink(QStringLiteral("cache"), outside.path()); });

        const UserSelectedFileTrashResult result = service.remove({item}, {removal.root}, mode);

        expectConsistent(result, 1);
        EXPECT_EQ(result.failures, QStringList{QStringLiteral("item.bin: A symbolic link appeared on the way to it.")});
        EXPECT_TRUE(test::entryExists(outsideFile));
        // The pick itself is unharmed in the renamed folder. The act neither followed the link nor
        // went looking for the file elsewhere.
        EXPECT_TRUE(test::entryExists(removal.folder.filePath("cache-moved/item.bin")));
        // Holds in both modes: a refused move must not leave an entry in the Trash either.
        EXPECT_FALSE(test::entryExists(removal.folder.filePath("Trash/files/item.bin")));
    }
}

// After the swap "cache/item.bin" exists again, through the link, so a plain look at the path
// would call the item still in place. It must count as removed nevertheless, or the user would be
// told that a file is left which is gone.
TEST(UserSelectedFileTrashService, AFolderSwappedForALinkRightAfterTheRemovalStillCountsTheItemAsRemoved)
{
    for (const RemovalMode mode : {RemovalMode::deletePermanently, RemovalMode::moveToTrash}) {
        SCOPED_TRACE(mode == RemovalMode::deletePermanently ? "delete" : "trash");
        Removal removal;
        test::TemporaryDirectory other;
        const QString otherFile = other.writeFile("item.bin", "someone else's");
        const UserSelectedFileItem removed = removal.item("cache/item.bin", "selected", true);
        const qint64 allocated = test::factsOf(removal.folder.filePath("cache/item.bin")).allocatedSize;
        // Before a removal this item would refuse the whole selection.
        UserSelectedFileItem later = removal.item("later.bin");
        // Serves as a probe. If the first item were not taken as removed, this one would make
        // `remove` throw instead of appearing among the failures.
        later.relativePath = QStringLiteral("sub/../later.bin");
        // Runs between the removal and the service's look: the item's folder is renamed and a
        // link to a folder holding a same-named file takes its name.
        UserSelectedFileTrashService service = removal.hostService(
            Removal::Hook::afterAct, [&] { removal.swapFolderForLink(QStringLiteral("cache"), other.path()); });

        const UserSelectedFileTrashResult result = service.remove({removed, later}, {removal.root}, mode);

        expectConsistent(result, 2);
        EXPECT_EQ(result.movedItemIdentifiers, QSet<QString>{QStringLiteral("cache/item.bin")});
        EXPECT_EQ(result.trashedBytes, allocated);
        EXPECT_EQ(
            result.failures,
            QStringList{QStringLiteral("later.bin: A selected file no longer matches its authorized scan location.")});
        QFile untouched(otherFile);
        ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
        EXPECT_EQ(untouched.readAll(), QByteArray("someone else's"));
        EXPECT_FALSE(test::entryExists(removal.folder.filePath("cache-moved/item.bin")));
        // Shows that the pick really was removed and where it went: into the Trash in trash mode,
        // and nowhere in delete mode.
        EXPECT_EQ(test::entryExists(removal.folder.filePath("Trash/files/item.bin")), mode == RemovalMode::moveToTrash);
    }
}

// Access to a folder is taken once per call and must be returned whether the call ends normally or
// by throwing. The counters in the fake add up over both calls.
TEST(UserSelectedFileTrashService, EachFolderIsResolvedOnceAndItsAccessGivenBackOnEveryWayOut)
{
    Removal removal;
    // Set before the root is passed to `remove`, so that the service has access to give back.
    removal.root.requiresSecurityScopedAccess = true;
    UserSelectedFileTrashService service = removal.service();

    const UserSelectedFileTrashResult result =
        service.remove({removal.item("a.txt"), removal.item("b.txt")}, {removal.root}, RemovalMode::moveToTrash);
    expectConsistent(result, 2);
    // One resolve although two items share the folder: the result is kept for the call, not
    // fetched anew per item.
    EXPECT_EQ(removal.roots.resolveCount, 1);
    EXPECT_EQ(removal.roots.stopCount, 1);

    UserSelectedFileItem mismatched = removal.item("c.txt");
    mismatched.relativePath = QStringLiteral("x/../c.txt");
    EXPECT_THROW(service.remove({mismatched}, {removal.root}, RemovalMode::moveToTrash), UserSelectedFileTrashError);
    // The second call resolves the folder again, taking the count from 1 to 2. The stop count has
    // to follow even though the mismatch was thrown in between, so access is released while the
    // exception leaves.
    EXPECT_EQ(removal.roots.resolveCount, 2);
    EXPECT_EQ(removal.roots.stopCount, 2);
}

} // namespace
} // namespace corvane
