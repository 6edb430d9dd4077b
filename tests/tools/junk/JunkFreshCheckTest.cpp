#include "JunkCleanFixture.h"

#include "platform/fs/EntryStatus.h"
#include "platform/fs/SafeRemovalError.h"
#include "tools/junk/JunkPaths.h"

#include <QDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <variant>

namespace corvane {
namespace {

using C = JunkCleanupCategory;
using D = JunkCleanupOutcomeDisposition;
using test::JunkCleanFixture;

const QString changedSentence = QStringLiteral("The file changed after the scan.");
const QString outsideSentence = QStringLiteral("The file is no longer inside an approved junk location.");
const QString ruleSentence = QStringLiteral("The file no longer satisfies its cleanup rule.");

FileTimestamp shifted(FileTimestamp date, qint32 nanoseconds)
{
    date.nanoseconds += nanoseconds;
    if (date.nanoseconds >= 1'000'000'000) {
        date.nanoseconds -= 1'000'000'000;
        ++date.seconds;
    }
    return date;
}

junk::NativeAuthorizationDecision decide(JunkCleanFixture& fixture, const JunkCleanupItem& item,
                                         junk::FolderChecks& checks)
{
    return fixture.service().nativeAuthorizationDecision(item, 7, QUuid::createUuid(), checks);
}

TEST(JunkFreshCheck, NativeDecisionRepeatsEveryRuleAgainstTheDisk)
{
    struct Case {
        const char* name;
        std::function<JunkCleanupItem(JunkCleanFixture&)> make;
        std::optional<QString> rejection; // none: authorized, unless it goes the fallback road
        bool fallback = false;
    };
    const auto cache = [](JunkCleanFixture& fixture) {
        return fixture.itemFor(fixture.oldFile(QStringLiteral("Library/Caches/com.example.app/data.cache")));
    };
    const auto log = [](JunkCleanFixture& fixture) {
        return fixture.itemFor(fixture.oldFile(QStringLiteral("Library/Logs/old.log")));
    };
    const Case cases[] = {
        {"the path /",
         [](JunkCleanFixture&) {
             JunkCleanupItem item;
             item.url = QStringLiteral("/");
             return item;
         },
         QStringLiteral("The reviewed file path is no longer valid.")},
        {"a block reason",
         [](JunkCleanFixture&) { return test::blockedItem(1, C::applicationCaches, QStringLiteral("Not now.")); },
         QStringLiteral("Not now.")},
        {"outside every location",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = cache(fixture);
             item.url = fixture.oldFile(QStringLiteral("Documents/data.cache"));
             return item;
         },
         outsideSentence},
        {"another category",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = cache(fixture);
             item.category = C::browserCaches;
             return item;
         },
         outsideSentence},
        {"another owner",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = cache(fixture);
             item.ownerBundleIdentifier.reset();
             return item;
         },
         outsideSentence},
        {"a second hard link",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = log(fixture);
             fixture.home.addHardLink(QStringLiteral("Library/Logs/again.log"), item.url);
             return item;
         },
         std::nullopt, true},
        {"one byte shorter",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = log(fixture);
             item.logicalSize -= 1;
             return item;
         },
         changedSentence},
        {"a millisecond off",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = log(fixture);
             item.modificationDate = shifted(item.modificationDate, 1'000'000);
             return item;
         },
         changedSentence},
        {"half a millisecond off",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = log(fixture);
             item.modificationDate = shifted(item.modificationDate, 500'000);
             return item;
         },
         std::nullopt},
        {"another inode",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = log(fixture);
             item.fileIdentifier =
                 nativeFileIdentifier(nativeIdentity(item.volumeIdentifier, item.fileIdentifier)->second + 1);
             return item;
         },
         QStringLiteral("The file identity changed after the scan.")},
        {"an identity in another form",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = log(fixture);
             item.volumeIdentifier = QStringLiteral("volume 1");
             item.fileIdentifier = QStringLiteral("file 2");
             return item;
         },
         std::nullopt},
        {"a young log",
         [](JunkCleanFixture& fixture) {
             return fixture.itemFor(fixture.home.addFile(QStringLiteral("Library/Logs/young.log"), 10,
                                                         test::HomeFixture::Allocation::Real));
         },
         ruleSentence},
        {"a young cache of a known owner",
         [](JunkCleanFixture& fixture) {
             return fixture.itemFor(fixture.home.addFile(QStringLiteral("Library/Caches/com.example.app/young"), 10,
                                                         test::HomeFixture::Allocation::Real));
         },
         std::nullopt},
        {"a young cache without an owner",
         [](JunkCleanFixture& fixture) {
             return fixture.itemFor(fixture.home.addFile(QStringLiteral("Library/Caches/Ownerless/young"), 10,
                                                         test::HomeFixture::Allocation::Real));
         },
         ruleSentence},
        {"gone",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = log(fixture);
             QFile::remove(item.url);
             return item;
         },
         QStringLiteral("The file is missing or is no longer a regular file.")},
        {"a folder now",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = log(fixture);
             QFile::remove(item.url);
             QDir().mkpath(item.url);
             return item;
         },
         QStringLiteral("The file is missing or is no longer a regular file.")},
        {"the root replaced by a link",
         [&](JunkCleanFixture& fixture) {
             JunkCleanupItem item = log(fixture);
             const QString logs = fixture.home.libraryPath(QStringLiteral("Logs"));
             QDir().rename(logs, logs + QStringLiteral("-moved"));
             fixture.home.addSymlink(logs, logs + QStringLiteral("-moved"));
             return item;
         },
         QStringLiteral("The approved cleanup root changed after the scan.")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        JunkCleanFixture fixture;
        const JunkCleanupItem item = test.make(fixture);
        junk::FolderChecks checks;
        const junk::NativeAuthorizationDecision decision = decide(fixture, item, checks);
        if (test.fallback) {
            EXPECT_TRUE(std::holds_alternative<junk::NativeAuthorizationFallback>(decision));
        } else if (test.rejection) {
            const auto* rejected = std::get_if<IndexedJunkCleanupOutcome>(&decision);
            ASSERT_NE(rejected, nullptr);
            EXPECT_EQ(rejected->outcome, (JunkCleanupOutcome{item.id, D::skipped, 0, *test.rejection}));
            EXPECT_EQ(rejected->originalIndex, 7);
            EXPECT_EQ(rejected->itemName, item.displayName);
        } else {
            const auto* authorized = std::get_if<NativeJunkDeletionAuthorization>(&decision);
            ASSERT_NE(authorized, nullptr);
            EXPECT_EQ(authorized->item, item);
            EXPECT_EQ(authorized->leafName, item.displayName);
            EntryStatus status;
            ASSERT_EQ(readEntryStatus(QFile::encodeName(item.url).constData(), &status), 0);
            EXPECT_EQ(authorized->fingerprint, NativeJunkFileFingerprint(status));
            EXPECT_TRUE(JunkCleanFixture::exists(item.url)); // the decision never removes
        }
    }
}

TEST(JunkFreshCheck, AuthorizationNamesTheFolderBelowTheApprovedRoot)
{
    JunkCleanFixture fixture;
    const JunkCleanupItem nested =
        fixture.itemFor(fixture.oldFile(QStringLiteral("Library/Caches/com.example.app/a/b/data")));
    const JunkCleanupItem inRoot = fixture.itemFor(fixture.oldFile(QStringLiteral("Library/Logs/system.log")));
    junk::FolderChecks checks;

    const junk::NativeAuthorizationDecision decision = decide(fixture, nested, checks);
    const auto* first = std::get_if<NativeJunkDeletionAuthorization>(&decision);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->allowedRootPath, fixture.home.libraryPath(QStringLiteral("Caches")));
    EXPECT_EQ(first->relativeParentPath, QStringLiteral("com.example.app/a/b"));
    EXPECT_EQ(first->allowedRootIdentity, *directoryIdentity(first->allowedRootPath));
    EXPECT_EQ(first->policyVersion, nativeJunkPolicyVersion);

    const junk::NativeAuthorizationDecision second = decide(fixture, inRoot, checks);
    ASSERT_TRUE(std::holds_alternative<NativeJunkDeletionAuthorization>(second));
    EXPECT_EQ(std::get<NativeJunkDeletionAuthorization>(second).relativeParentPath, QString());
}

TEST(JunkFreshCheck, ACacheFolderNameNeitherUsesNorFillsTheFolderCheckCache)
{
    JunkCleanFixture fixture;
    const QString folder = fixture.home.libraryPath(QStringLiteral("Caches/com.example.app"));
    const JunkCleanupItem named = fixture.itemFor(fixture.oldFile(folder + QStringLiteral("/GPUCache")));
    const JunkCleanupItem first = fixture.itemFor(fixture.oldFile(folder + QStringLiteral("/first")));
    const JunkCleanupItem second = fixture.itemFor(fixture.oldFile(folder + QStringLiteral("/second")));
    junk::FolderChecks checks;

    EXPECT_TRUE(std::holds_alternative<NativeJunkDeletionAuthorization>(decide(fixture, named, checks)));
    EXPECT_TRUE(checks.isEmpty());
    EXPECT_TRUE(std::holds_alternative<NativeJunkDeletionAuthorization>(decide(fixture, first, checks)));
    EXPECT_TRUE(std::holds_alternative<NativeJunkDeletionAuthorization>(decide(fixture, second, checks)));
    ASSERT_EQ(checks.size(), 1); // one check serves the folder's files
    ASSERT_TRUE(checks.contains(folder));

    // A check that no longer fits is still used by the folder's files, never by the cache-named one.
    checks[folder].rootComponents = QStringList{QStringLiteral("elsewhere")};
    EXPECT_TRUE(std::holds_alternative<IndexedJunkCleanupOutcome>(decide(fixture, first, checks)));
    EXPECT_TRUE(std::holds_alternative<NativeJunkDeletionAuthorization>(decide(fixture, named, checks)));
}

// A fixture with a desktop Trash, and the fallback road's removal of one item.
struct FallbackSetup {
    QString trashFiles() const { return fixture.home.homePath() + QStringLiteral("/.local/share/Trash/files"); }
    QString trashInfo() const { return fixture.home.homePath() + QStringLiteral("/.local/share/Trash/info"); }

    // The Trash entry as the scan reports it.
    JunkCleanupItem trashEntry(const QString& name)
    {
        QSet<QString> seen;
        qint64 inspected = 0;
        for (const JunkCleanupItem& item : fixture.service().trashItems(trashFiles(), seen, inspected)) {
            if (item.displayName == name)
                return item;
        }
        throw std::runtime_error("no Trash entry " + name.toStdString());
    }

    JunkCleanupItem cache()
    {
        return fixture.itemFor(fixture.oldFile(QStringLiteral("Library/Caches/com.example.app/sub/data.cache")));
    }

    JunkCleanupOutcome remove(const JunkCleanupItem& item,
                              const RunningBundleIdentifierSnapshot& running = QSet<QString>{})
    {
        return fixture.service().removeItemWithFreshCheck(item, running);
    }

    JunkCleanFixture fixture;
};

TEST(FallbackRemoval, DeletesATrashFolderWithItsRecord)
{
    FallbackSetup setup;
    setup.fixture.oldFile(setup.trashFiles() + QStringLiteral("/Project/a.txt"), 5000);
    setup.fixture.oldFile(setup.trashFiles() + QStringLiteral("/Project/sub/b.txt"), 3000);
    setup.fixture.home.addFile(setup.trashInfo() + QStringLiteral("/Project.trashinfo"), "[Trash Info]\n");
    setup.fixture.home.addFile(setup.trashInfo() + QStringLiteral("/Other.trashinfo"), "[Trash Info]\n");
    const JunkCleanupItem item = setup.trashEntry(QStringLiteral("Project"));
    ASSERT_TRUE(item.isDirectory);

    const JunkCleanupOutcome outcome = setup.remove(item);

    EXPECT_EQ(outcome,
              (JunkCleanupOutcome{item.id, D::deleted, item.allocatedSize,
                                  QStringLiteral("Permanently deleted after a fresh safety check.")}));
    EXPECT_FALSE(JunkCleanFixture::exists(item.url));
    EXPECT_FALSE(JunkCleanFixture::exists(setup.trashInfo() + QStringLiteral("/Project.trashinfo")));
    EXPECT_TRUE(JunkCleanFixture::exists(setup.trashInfo() + QStringLiteral("/Other.trashinfo")));
}

TEST(FallbackRemoval, KeepsWhatNoLongerPassesAndSaysWhy)
{
    struct Case {
        const char* name;
        std::function<JunkCleanupItem(FallbackSetup&)> make;
        D disposition;
        QString message;
        RunningBundleIdentifierSnapshot running = QSet<QString>{};
    };
    const Case cases[] = {
        {"a Trash file that is a folder now",
         [](FallbackSetup& setup) {
             setup.fixture.oldFile(setup.trashFiles() + QStringLiteral("/report.pdf"));
             const JunkCleanupItem item = setup.trashEntry(QStringLiteral("report.pdf"));
             QFile::remove(item.url);
             QDir().mkpath(item.url);
             return item;
         },
         D::skipped, ruleSentence},
        {"a removal reported done that left the file",
         [](FallbackSetup& setup) {
             setup.fixture.configuration.removeItem = [](const ResolvedItemHandle&, qint64) {
                 return std::optional<SafeRemovalError>();
             };
             return setup.cache();
         },
         D::failed, QStringLiteral("macOS reported success, but the file still exists.")},
        {"a removal refused",
         [](FallbackSetup& setup) {
             setup.fixture.configuration.removeItem = [](const ResolvedItemHandle&, qint64) {
                 return std::optional<SafeRemovalError>(
                     SafeRemovalError{SafeRemovalError::Failure::permissionDenied, EACCES});
             };
             return setup.cache();
         },
         D::failed, QStringLiteral("Corvane doesn\u2019t have permission to delete it.")},
        {"the owner running", [](FallbackSetup& setup) { return setup.cache(); }, D::skipped,
         QStringLiteral("The related application is currently running."),
         QSet<QString>{QStringLiteral("com.example.app")}},
        {"no longer deletable",
         [](FallbackSetup& setup) {
             setup.fixture.configuration.userMayRemoveEntry = [](const QByteArray&) { return false; };
             return setup.cache();
         },
         D::skipped, QStringLiteral("The file is no longer deletable with the current permissions.")},
        {"a link on the way",
         [](FallbackSetup& setup) {
             JunkCleanupItem item = setup.cache();
             const QString sub = setup.fixture.home.libraryPath(QStringLiteral("Caches/com.example.app/sub"));
             QDir().rename(sub, sub + QStringLiteral("-real"));
             setup.fixture.home.addSymlink(sub, sub + QStringLiteral("-real"));
             return item;
         },
         D::skipped, QStringLiteral("A symbolic link appeared in the file path.")},
        {"a different size",
         [](FallbackSetup& setup) {
             JunkCleanupItem item = setup.cache();
             item.logicalSize += 1;
             return item;
         },
         D::skipped, changedSentence},
        {"another file under the name",
         [](FallbackSetup& setup) {
             JunkCleanupItem item = setup.cache();
             // Made before the first goes, so it cannot take over its inode number.
             const QString replacement = setup.fixture.oldFile(item.url + QStringLiteral(".new"));
             setup.fixture.home.setModificationTime(replacement, item.modificationDate.toDateTime());
             QFile::remove(item.url);
             QFile::rename(replacement, item.url);
             item.modificationDate = setup.fixture.itemFor(item.url).modificationDate;
             return item;
         },
         D::skipped, QStringLiteral("The file identity changed after the scan.")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FallbackSetup setup;
        const JunkCleanupItem item = test.make(setup);
        EXPECT_EQ(setup.remove(item, test.running), (JunkCleanupOutcome{item.id, test.disposition, 0, test.message}));
        EXPECT_TRUE(JunkCleanFixture::exists(item.url));
    }
}

TEST(FallbackRemoval, DeletesAHardLinkedCacheFileAndComparesOnlyAWholeStoredIdentity)
{
    FallbackSetup setup;
    const QString path = setup.fixture.oldFile(QStringLiteral("Library/Caches/com.example.app/linked"));
    setup.fixture.home.addHardLink(QStringLiteral("Library/Caches/com.example.app/other-name"), path);
    JunkCleanupItem item = setup.fixture.itemFor(path);
    item.fileIdentifier.reset();
    item.volumeIdentifier = QStringLiteral("volume 0");

    const JunkCleanupOutcome outcome = setup.remove(item);

    EXPECT_EQ(outcome.disposition, D::deleted) << outcome.message.toStdString();
    EXPECT_EQ(outcome.bytes, item.allocatedSize);
    EXPECT_FALSE(JunkCleanFixture::exists(item.url));
}

} // namespace
} // namespace corvane
