/*
 * Builds small folder trees and checks what ItemRemovalStep reports when it goes from a home
 * folder through a list of names to one file whose device and inode were noted beforehand. Each
 * test notes the identity first, constructs the step, then reads its problem, error or item. The
 * last test keeps one step while the folders around it are moved, so its answers must come from
 * the folder reached at construction.
 */
#include "CleanupTestSupport.h"

#include "cleanup/ItemRemovalStep.h"
#include "platform/foundation/PathText.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

// Device and inode arrive as decimal text; text that is not a number would become 0 here and match
// no real file.
FileIdentity identityOf(const QString& path)
{
    const test::FileFacts facts = test::factsOf(path);
    return FileIdentity{facts.deviceText.toULongLong(), facts.inodeText.toULongLong()};
}

TEST(ItemRemovalStep, NamesWhyAPlannedItemCannotBeReached)
{
    struct Case {
        const char* name;
        std::function<void(test::TemporaryDirectory&)> change; // after the identity was taken
        std::optional<ReachProblem> problem;
    };
    const Case cases[] = {
        {"still there", [](test::TemporaryDirectory&) {}, std::nullopt},
        {"the item is gone", [](test::TemporaryDirectory& home) { QFile::remove(home.filePath("a/b/item")); },
         ReachProblem::gone},
        {"a folder on the way is gone",
         [](test::TemporaryDirectory& home) { QDir(home.filePath("a/b")).removeRecursively(); }, ReachProblem::gone},
        {"a file where a folder was",
         [](test::TemporaryDirectory& home) {
             // The folder has to go first, because a file cannot be written at a path that a
             // folder still holds.
             QDir(home.filePath("a/b")).removeRecursively();
             home.writeFile("a/b", "not a folder");
         },
         ReachProblem::gone},
        {"another file under its name",
         [](test::TemporaryDirectory& home) {
             // Both files exist at once, so their inodes differ although size and contents are
             // equal. The rename then puts the second inode under the planned name.
             home.writeFile("a/b/other", "1234");
             test::renamePath(home.filePath("a/b/other"), home.filePath("a/b/item"));
         },
         ReachProblem::replaced},
        {"a link in place of a folder on the way",
         [](test::TemporaryDirectory& home) {
             // Through the link the path still leads to the very same inode, so comparing
             // identities alone would find nothing wrong.
             test::renamePath(home.filePath("a/b"), home.filePath("a/moved"));
             test::makeLink(home.filePath("a/b"), home.filePath("a/moved"));
         },
         ReachProblem::linkOnTheWay},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        test::TemporaryDirectory home;
        const FileIdentity identity = identityOf(home.writeFile("a/b/item", "1234"));
        testCase.change(home);

        const ItemRemovalStep step(home.path(), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("item")},
                                   identity);

        EXPECT_EQ(step.problem(), testCase.problem);
        EXPECT_EQ(step.path(), home.filePath("a/b/item"));
        // The item is read only when the step was reached; the path above is expected even after a
        // failure.
        if (!testCase.problem) {
            EXPECT_EQ(step.item().attributes().identity, identity);
        }
    }
}

TEST(ItemRemovalStep, ReachesANameByItsBytesAndNeverOneReadLossily)
{
    test::TemporaryDirectory home;
    const QByteArray folder = QFile::encodeName(home.path());
    // The first name is not valid UTF-8; the second holds the three bytes that encode U+FFFD. Both
    // files exist, so the lossy name below is not refused for want of a file.
    for (const char* name : {"\xff.bin", "\xef\xbf\xbd.bin"}) {
        const int file = ::open((folder + "/" + name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(file, 0);
        ::close(file);
    }
    struct stat info {};
    ASSERT_EQ(::lstat((folder + "/\xff.bin").constData(), &info), 0);
    const FileIdentity identity{info.st_dev, info.st_ino};

    const ItemRemovalStep exact(home.path(), {pathText("\xff.bin")}, identity);
    EXPECT_EQ(exact.problem(), std::nullopt);
    // U+FFFD in place of the byte would name the other file.
    const ItemRemovalStep lossy(home.path(), {QString::fromUtf8("\xff.bin")}, identity);
    EXPECT_EQ(lossy.problem(), ReachProblem::unreadable);
    EXPECT_EQ(lossy.error().failure, SafeRemovalError::Failure::inexactName);
}

TEST(ItemRemovalStep, WhetherTheItemWentIsReadInTheFolderItWasReachedIn)
{
    test::TemporaryDirectory home;
    test::TemporaryDirectory elsewhere;
    elsewhere.writeFile("item", "someone else's");
    const ItemRemovalStep step(home.path(), {QStringLiteral("a"), QStringLiteral("item")},
                               identityOf(home.writeFile("a/item", "mine")));
    ASSERT_FALSE(step.problem());
    EXPECT_FALSE(step.itemIsGone());

    // Written while the item still exists, so that it cannot take over the item's inode.
    home.writeFile("a/newer", "new");

    // Removed, then its folder renamed and a link to a same-named file put in its place.
    ASSERT_TRUE(QFile::remove(home.filePath("a/item")));
    test::renamePath(home.filePath("a"), home.filePath("a-moved"));
    test::makeLink(home.filePath("a"), elsewhere.path());
    // By path, a/item now leads through the link to a file that exists, so a fresh lookup from the
    // home folder would wrongly find something.
    EXPECT_TRUE(step.itemIsGone());

    // Another file under the old name in the same folder is not the item either.
    test::renamePath(home.filePath("a-moved/newer"), home.filePath("a-moved/item"));
    EXPECT_TRUE(step.itemIsGone());
}

} // namespace
} // namespace corvane
