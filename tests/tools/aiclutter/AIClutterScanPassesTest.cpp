/*
 * Checks the passes by which AIClutterScanner turns folders on disk into items: old versions,
 * stale entries, project and scratch sessions, Codex session days and models. Each test lays out a
 * tree in a HomeFixture, sets modification times, and runs one pass with a fixed "now". The
 * expected items pin down identifiers, titles, details and the exact paths offered, because those
 * paths are what a removal would act on. Much of each tree is there to be left out: fresh entries,
 * wrong names and links.
 */
#include "AIClutterTestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::HomeFixture;
using test::idsOf;

// Dates what is already there: children before the folders that hold them.
void dateAll(const HomeFixture& home, const QStringList& paths, const QDateTime& date)
{
    // Creating an entry renews the date of the folder around it, so this has to run after the last
    // entry has been added to the folders being dated.
    for (const QString& path : paths)
        home.setModificationTime(path, date);
}

// Holds the tree and one moment that is handed to the scanners, so the one-day limit does not move
// during a test. Members are initialised in the order they are declared, so "now" must stay above
// "old".
class AIClutterPassesTest : public ::testing::Test {
protected:
    HomeFixture home;
    QDateTime now = QDateTime::currentDateTimeUtc();
    QDateTime old = now.addDays(-3);
};

TEST(AIClutterVersionTest, VersionNumbersNeedTwoIntegerPieces)
{
    // The name is split at the dots and empty pieces are dropped, so "1..2" gives 1 and 2. At
    // least two pieces must remain, and each must be a whole integer, with a sign allowed. A
    // blank, a suffix or a sign alone spoils the name, and so does a number too large for 64 bits.
    const std::pair<const char*, std::optional<QList<qint64>>> cases[] = {
        {"2.0.14", QList<qint64>{2, 0, 14}},
        {"1..2", QList<qint64>{1, 2}},
        {".1.2.", QList<qint64>{1, 2}},
        {"+1.-2", QList<qint64>{1, -2}},
        {"7", std::nullopt},
        {"latest", std::nullopt},
        {"beta 3", std::nullopt},
        {"1.2-rc", std::nullopt},
        {"1. 2", std::nullopt},
        {"1.+", std::nullopt},
        {"1.99999999999999999999", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, numbers] : cases)
        EXPECT_EQ(AIClutterScanner::versionNumbers(QString::fromUtf8(name)), numbers) << name;

    // Pieces compare as numbers: 2 is less than 10, while as text "1.10" would come before "1.2".
    EXPECT_TRUE(AIClutterScanner::isOlderVersion(QStringLiteral("1.2"), QStringLiteral("1.10")));
    // A missing piece counts as zero, so 2.1 and 2.1.0 are equal and neither is older. Against
    // 2.1.1 the missing piece loses, 0 to 1.
    EXPECT_FALSE(AIClutterScanner::isOlderVersion(QStringLiteral("2.1"), QStringLiteral("2.1.0")));
    EXPECT_FALSE(AIClutterScanner::isOlderVersion(QStringLiteral("2.1.0"), QStringLiteral("2.1")));
    EXPECT_TRUE(AIClutterScanner::isOlderVersion(QStringLiteral("2.1"), QStringLiteral("2.1.1")));
}

TEST_F(AIClutterPassesTest, OldVersionsAreEveryVersionFolderButTheNewest)
{
    const QString folder = QStringLiteral("Library/Application Support/Claude/claude-code");
    // 1.10 is the newest of the three, so 1.0 and 1.2 are expected. Comparing as text would keep
    // 1.2 and offer 1.10, the version in use.
    for (const char* name : {"1.0", "1.10", "1.2"})
        home.addDirectory(folder + QLatin1Char('/') + QLatin1String(name));
    home.addFile(folder + QStringLiteral("/1.0/claude"), 4096, HomeFixture::Allocation::Real);
    AIClutterScanner scanner = test::scannerFor(home, now);
    // Marks Claude as running, which is what makes the items held open below.
    scanner.openTools = {AITool::claude};

    const QList<AIClutterItem> items = scanner.oldVersionItems(AITool::claude, folder, QStringLiteral("Claude Code"));
    ASSERT_EQ(idsOf(items), (QStringList{"claude|oldVersions|1.0", "claude|oldVersions|1.2"}));
    EXPECT_EQ(items[0].title, QStringLiteral("Claude Code 1.0"));
    EXPECT_EQ(items[0].detail, QStringLiteral("Replaced by a newer version"));
    EXPECT_EQ(items[0].kind, AIClutterKind::oldVersions);
    EXPECT_EQ(items[0].urls, QStringList{home.path(folder + QStringLiteral("/1.0"))});
    EXPECT_GE(items[0].bytes, 4096);
    EXPECT_TRUE(items[0].isHeldOpen);

    // A second home is needed because the first already has three versions. With one version there
    // is nothing newer to replace it, so nothing is offered.
    HomeFixture lone;
    lone.addDirectory(folder + QStringLiteral("/1.0"));
    EXPECT_TRUE(
        test::scannerFor(lone, now).oldVersionItems(AITool::claude, folder, QStringLiteral("Claude Code")).isEmpty());
}

TEST_F(AIClutterPassesTest, TiedNewestVersionsOfferTheOneListedFirstAndIgnoreOtherNames)
{
    const QString folder = QStringLiteral("Library/Application Support/Claude/claude-code");
    // Only "2.1", "1..2" and "2.1.0" read as version numbers. The other names must neither be
    // offered nor count as the newest.
    const char* names[] = {"2.1", "latest", "beta 3", "1.2-rc", "7", "1..2", "2.1.0"};
    for (const char* name : names)
        home.addDirectory(folder + QLatin1Char('/') + QLatin1String(name));
    auto reader = std::make_shared<test::ScriptedDirectoryReader>();
    AIClutterScanner scanner = test::scannerFor(home, now);
    scanner.directoryReader = reader;

    // Scripts the listing of the version folder in the given order and runs the pass. On a real
    // disk the order belongs to the file system, so a tie could not be tested reliably. Each call
    // replaces the script, and the scanner sees it because it shares the reader.
    const auto listedAs = [&](std::vector<const char*> order) {
        std::vector<test::FakeEntry> entries;
        for (const char* name : order)
            entries.push_back({name, VevirOduzEntryType::directory});
        reader->script(home.path(folder), entries);
        return idsOf(scanner.oldVersionItems(AITool::claude, folder, QStringLiteral("Claude Code")));
    };
    // "1..2" reads as 1.2 and is older than the tied pair. Of 2.1 and 2.1.0 the one listed last is
    // kept and the one listed first is offered. The next call reverses the pair and the offer
    // changes with it.
    EXPECT_EQ(listedAs({"2.1", "latest", "beta 3", "1.2-rc", "7", "1..2", "2.1.0"}),
              (QStringList{"claude|oldVersions|1..2", "claude|oldVersions|2.1"}));
    EXPECT_EQ(listedAs({"2.1.0", "latest", "1..2", "2.1"}),
              (QStringList{"claude|oldVersions|1..2", "claude|oldVersions|2.1.0"}));
}

TEST_F(AIClutterPassesTest, StaleEntriesCountTheEntriesOlderThanADay)
{
    home.addFile(QStringLiteral(".codex/generated_images/a.png"), "a");
    home.addDirectory(QStringLiteral(".codex/generated_images/batch"));
    home.addFile(QStringLiteral(".codex/generated_images/batch/new.png"), "n"); // a folder goes by its own date
    home.addFile(QStringLiteral(".codex/generated_images/today.png"), "t");
    // The batch folder is dated after new.png was put inside, so it counts as old although its
    // content is fresh. today.png keeps its new date and must be left out, which gives 2 items.
    dateAll(home, {".codex/generated_images/a.png", ".codex/generated_images/batch"}, old);
    home.addFile(QStringLiteral(".claude/file-history/one"), "1");
    dateAll(home, {".claude/file-history/one"}, old);
    home.addFile(QStringLiteral(".gemini/antigravity/conversations/c1.pb"), "c");
    home.addFile(QStringLiteral(".gemini/antigravity/conversations/c2.pb"), "c");
    dateAll(home, {".gemini/antigravity/conversations/c1.pb", ".gemini/antigravity/conversations/c2.pb"}, old);
    const AIClutterScanner scanner = test::scannerFor(home, now);

    const std::optional<AIClutterItem> images = scanner.staleEntriesItem(
        AITool::codex, AIClutterKind::madeFiles, QStringLiteral("Generated images"),
        QStringLiteral(".codex/generated_images"), AIClutterScanner::StaleEntriesDetail::itemsOlderThanADay);
    ASSERT_TRUE(images);
    EXPECT_EQ(images->id, QStringLiteral("codex|madeFiles|.codex/generated_images"));
    EXPECT_EQ(images->title, QStringLiteral("Generated images"));
    EXPECT_EQ(images->detail, QStringLiteral("2 items older than a day"));
    // Compared as a set, since the order of the entries is that of the directory listing.
    EXPECT_EQ(QSet<QString>(images->urls.cbegin(), images->urls.cend()),
              (QSet<QString>{home.path(QStringLiteral(".codex/generated_images/a.png")),
                             home.path(QStringLiteral(".codex/generated_images/batch"))}));
    // One identity goes with each of the two offered paths.
    EXPECT_EQ(images->locationIdentities.size(), 2);

    // Returns just the detail text, or "none" when the pass gives no item. Tool, kind and title
    // are the same for all folders here because the wording under test depends on the folder's
    // entries and the chosen detail.
    const auto detailOf = [&](const char* folder, AIClutterScanner::StaleEntriesDetail detail) {
        const std::optional<AIClutterItem> item = scanner.staleEntriesItem(
            AITool::gemini, AIClutterKind::sessions, QStringLiteral("T"), QLatin1String(folder), detail);
        return item ? item->detail : QStringLiteral("none");
    };
    EXPECT_EQ(detailOf(".claude/file-history", AIClutterScanner::StaleEntriesDetail::undoCopies),
              QStringLiteral("Undo copies from 1 session"));
    EXPECT_EQ(detailOf(".gemini/antigravity/conversations", AIClutterScanner::StaleEntriesDetail::olderThanADay),
              QStringLiteral("2 older than a day"));
    // This folder was never created. The pass answers with no item, not with an item that counts
    // zero entries.
    EXPECT_EQ(detailOf(".gemini/antigravity-ide/conversations", AIClutterScanner::StaleEntriesDetail::olderThanADay),
              QStringLiteral("none"));
}

TEST_F(AIClutterPassesTest, ProjectSessionsAreOldOnlyWhenEveryPartIsOld)
{
    // A session can have two parts, a .jsonl transcript and a folder of the same name. Session a
    // has both and both are old, b has an old transcript but a fresh folder, and c has just a
    // transcript. So a and c count: 2 sessions with 3 paths.
    const QString project = QStringLiteral(".claude/projects/-Users-me-Code-atlas");
    const QString a = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
    const QString b = QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7");
    const QString c = QStringLiteral("a3bb189e-8bf9-3888-9912-ace4e6543002");
    home.addFile(project + QLatin1Char('/') + a + QStringLiteral(".jsonl"), "t");
    home.addFile(project + QLatin1Char('/') + a + QStringLiteral("/inside"), "new"); // the folder's own date decides
    home.addFile(project + QLatin1Char('/') + b + QStringLiteral(".jsonl"), "t");
    home.addDirectory(project + QLatin1Char('/') + b); // changed within the day
    home.addFile(project + QLatin1Char('/') + c + QStringLiteral(".jsonl"), "t");
    // Neither a different suffix nor a name that is not a session identifier makes a session. Both
    // files are dated old as well, so it is the name that keeps them out and not the date.
    home.addFile(project + QLatin1Char('/') + c + QStringLiteral(".txt"), "ignored");
    home.addFile(project + QStringLiteral("/notes.jsonl"), "ignored");
    dateAll(home,
            {project + "/" + a + ".jsonl", project + "/" + a, project + "/" + b + ".jsonl",
             project + "/" + c + ".jsonl", project + "/" + c + ".txt", project + "/notes.jsonl"},
            old);
    // A project folder without sessions must give no item of its own.
    home.addDirectory(QStringLiteral(".claude/projects/-Users-me-fresh"));
    const AIClutterScanner scanner = test::scannerFor(home, now);

    const QList<AIClutterItem> items = scanner.claudeProjectSessionItems();
    ASSERT_EQ(items.size(), 1);
    const AIClutterItem& item = items[0];
    EXPECT_EQ(item.id, QStringLiteral("claudeCode|sessions|-Users-me-Code-atlas"));
    EXPECT_EQ(item.title, QStringLiteral("atlas"));
    EXPECT_EQ(item.detail, QStringLiteral("2 sessions older than a day"));
    EXPECT_EQ(item.urls,
              (QStringList{home.path(project + "/" + a), home.path(project + "/" + a + ".jsonl"),
                           home.path(project + "/" + c + ".jsonl")}));
    EXPECT_EQ(item.tool, AITool::claudeCode);
    EXPECT_FALSE(item.isHeldOpen);

    // The title is the last non-empty piece between dashes: "a-b--" gives "b". A name made of
    // dashes has no such piece and is shown whole.
    EXPECT_EQ(AIClutterScanner::projectTitle(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_EQ(AIClutterScanner::projectTitle(QStringLiteral("---")), QStringLiteral("---"));
    EXPECT_EQ(AIClutterScanner::projectTitle(QStringLiteral("a-b--")), QStringLiteral("b"));
}

// Adds a scratch folder with one project to the passes fixture. Two of its sessions are entirely
// old, one has a fresh file, and one folder does not have a session's name.
class AIClutterScratchTest : public AIClutterPassesTest {
protected:
    // This is the full path, as the scanner takes it, while the names below are relative to the
    // home. The base class is built first, so "home" can already be used in this initialiser.
    QString temp = home.addDirectory(QStringLiteral("tmp/claude-501"));
    QString project = QStringLiteral("tmp/claude-501/-Users-me-Code-atlas");
    QString one = project + QStringLiteral("/0f8fad5b-d9cb-469f-a165-70867728950e");
    QString two = project + QStringLiteral("/7c9e6679-7425-40de-944b-e07fc1f90ae7");
    QString busy = project + QStringLiteral("/a3bb189e-8bf9-3888-9912-ace4e6543002");

    void SetUp() override
    {
        home.addFile(one + QStringLiteral("/out.txt"), "1");
        home.addFile(two + QStringLiteral("/deep/out.txt"), "2");
        home.addFile(busy + QStringLiteral("/old.txt"), "3");
        home.addFile(busy + QStringLiteral("/fresh.txt"), "4");
        home.addDirectory(project + QStringLiteral("/not-a-session"));
        // fresh.txt is missing from this list on purpose: it keeps today's date while its folder
        // and its neighbour become old. All files were added above, so no later change renews the
        // folders.
        dateAll(home,
                {one + "/out.txt", one, two + "/deep/out.txt", two + "/deep", two, busy + "/old.txt", busy,
                 project + "/not-a-session"},
                old);
    }

    // Makes a new scanner on each call and leaves its check of the temporary folder alone, so a
    // test gets the production check unless it sets its own.
    AIClutterScanner scanner() const
    {
        AIClutterScanner scanner = test::scannerFor(home, now);
        scanner.claudeTemp = temp;
        return scanner;
    }
};

TEST_F(AIClutterScratchTest, ScratchSessionsWithoutRecentContentAreOffered)
{
    AIClutterScanner trusting = scanner();
    // Answers yes for any folder, so this test does not depend on the permissions the fixture's
    // folder happens to get.
    trusting.isTrustedClaudeTemp = [](const QString&) { return true; };
    const QList<AIClutterItem> items = trusting.claudeScratchItems();
    // Here the content decides, unlike in project sessions: the busy session is left out because
    // of one fresh file, although its folder is dated old. The two remaining sessions are joined
    // in one item for the project.
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].id, QStringLiteral("claudeCode|tempFiles|-Users-me-Code-atlas"));
    EXPECT_EQ(items[0].title, QStringLiteral("atlas"));
    EXPECT_EQ(items[0].detail, QStringLiteral("Scratch files from 2 sessions"));
    EXPECT_EQ(items[0].urls, (QStringList{home.path(one), home.path(two)}));
    EXPECT_EQ(items[0].kind, AIClutterKind::tempFiles);

    // The copy keeps the check that says yes, so the empty answer can come just from the missing
    // folder path.
    AIClutterScanner absent = trusting;
    absent.claudeTemp.reset();
    EXPECT_TRUE(absent.claudeScratchItems().isEmpty());
}

TEST_F(AIClutterScratchTest, AnUntrustedTemporaryFolderGivesNoScratchItems)
{
    AIClutterScanner otherOwner = scanner();
    QStringList asked;
    otherOwner.isTrustedClaudeTemp = [&](const QString& folder) {
        asked.append(folder);
        return false; // as for a folder another user made
    };
    EXPECT_TRUE(otherOwner.claudeScratchItems().isEmpty());
    // The check is asked once, with the full path of the temporary folder and not of the projects
    // inside it.
    EXPECT_EQ(asked, QStringList{temp});

    // The production check: this user's folder counts until others may write to it.
    ASSERT_TRUE(QFile::setPermissions(temp,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    EXPECT_EQ(scanner().claudeScratchItems().size(), 1);
    // Write access for the group is enough to refuse the folder. Reading and entering were open to
    // others a moment ago and did no harm to the answer.
    ASSERT_TRUE(QFile::setPermissions(temp, QFile::permissions(temp) | QFile::WriteGroup));
    EXPECT_TRUE(scanner().claudeScratchItems().isEmpty());

    HomeFixture linked;
    linked.addDirectory(QStringLiteral("real/-Users-me-x/0f8fad5b-d9cb-469f-a165-70867728950e"));
    // Five days ahead, the session just created is already old. The empty answer therefore comes
    // from the link and not from a fresh date.
    AIClutterScanner throughLink = test::scannerFor(linked, now.addDays(5));
    throughLink.claudeTemp = linked.addSymlink(QStringLiteral("claude-501"), linked.path(QStringLiteral("real")));
    EXPECT_TRUE(throughLink.claudeScratchItems().isEmpty());
}

TEST_F(AIClutterPassesTest, CodexSessionDaysAreDatedByTheirFolderNames)
{
    // The files are written now, yet the folder 2024/01/05 counts as old because its name gives
    // the date. "x" is not a month, February 30 is not a day, and file.jsonl stands where a day
    // folder belongs, so one day remains.
    home.addFile(QStringLiteral(".codex/sessions/2024/01/05/rollout.jsonl"), "s");
    home.addFile(QStringLiteral(".codex/sessions/2024/x/06/rollout.jsonl"), "s");
    home.addFile(QStringLiteral(".codex/sessions/2024/02/30/rollout.jsonl"), "s"); // no such day
    home.addFile(QStringLiteral(".codex/sessions/2024/01/file.jsonl"), "s");
    const AIClutterScanner scanner = test::scannerFor(home, now);

    const std::optional<AIClutterItem> item = scanner.codexSessionDaysItem();
    ASSERT_TRUE(item);
    // All the days share one item, so the identifier ends in a fixed word and not in a date.
    EXPECT_EQ(item->id, QStringLiteral("codex|sessions|days"));
    EXPECT_EQ(item->title, QStringLiteral("Sessions"));
    EXPECT_EQ(item->detail, QStringLiteral("From 1 day, older than a day"));
    EXPECT_EQ(item->urls, QStringList{home.path(QStringLiteral(".codex/sessions/2024/01/05"))});
}

TEST_F(AIClutterPassesTest, TheDayBeforeYesterdayIsOfferedFromJustAfterMidnight)
{
    const QDate today = QDate::currentDate();
    // Pads month and day to two digits, so the fifth of January becomes "01/05", the form used for
    // session folders.
    const auto dayFolder = [](const QDate& day) {
        return QStringLiteral(".codex/sessions/%1/%2/%3")
            .arg(day.year())
            .arg(day.month(), 2, 10, QLatin1Char('0'))
            .arg(day.day(), 2, 10, QLatin1Char('0'));
    };
    home.addDirectory(dayFolder(today.addDays(-1)));
    home.addDirectory(dayFolder(today.addDays(-2)));

    // A day folder can receive sessions until its day ends, so its age runs from the following
    // midnight. The day before yesterday ended at yesterday's midnight. One second after today's
    // midnight that is more than a day ago; yesterday's folder has to wait another day.
    const std::optional<AIClutterItem> justAfter =
        test::scannerFor(home, today.startOfDay().addSecs(1)).codexSessionDaysItem();
    ASSERT_TRUE(justAfter);
    EXPECT_EQ(justAfter->urls, QStringList{home.path(dayFolder(today.addDays(-2)))});
    // At midnight itself exactly one day has passed, which is not yet older than a day, so there
    // is no item.
    EXPECT_FALSE(test::scannerFor(home, today.startOfDay()).codexSessionDaysItem());
}

TEST_F(AIClutterPassesTest, ModelsAreNamedAfterTheirFolders)
{
    home.addFile(QStringLiteral(".lmstudio/models/pub/qwen/model.gguf"), "m");
    // Models lie two levels down, as publisher and model folder. A file directly under the
    // publisher is not a model folder and is passed over.
    home.addFile(QStringLiteral(".lmstudio/models/pub/loose.gguf"), "ignored");
    home.addDirectory(QStringLiteral(".cache/huggingface/hub/models--org--name"));
    home.addDirectory(QStringLiteral(".cache/huggingface/hub/datasets--org--set"));
    AIClutterScanner scanner = test::scannerFor(home, now);
    // Both tools are marked as running, so the different isHeldOpen values below cannot come from
    // this set.
    scanner.openTools = {AITool::lmStudio, AITool::huggingFace};

    const QList<AIClutterItem> models =
        scanner.publisherModelItems(AITool::lmStudio, QStringLiteral(".lmstudio/models"));
    ASSERT_EQ(models.size(), 1);
    EXPECT_EQ(models[0].id, QStringLiteral("lmStudio|models|pub/qwen"));
    EXPECT_EQ(models[0].title, QStringLiteral("qwen"));
    EXPECT_EQ(models[0].detail, QStringLiteral("From pub"));
    EXPECT_TRUE(models[0].isHeldOpen);

    // The last argument is false, and the item is not held open although its tool is running.
    const QList<AIClutterItem> hub =
        scanner.hubModelItems(AITool::huggingFace, AIClutterKind::models, QStringLiteral(".cache/huggingface/hub"),
                              QStringLiteral("Downloaded again when needed"), false);
    ASSERT_EQ(hub.size(), 1);
    EXPECT_EQ(hub[0].id, QStringLiteral("huggingFace|models|models--org--name"));
    // The "models--" prefix is dropped and the next "--" becomes a slash. The datasets folder
    // lacks that prefix, so it gives no item.
    EXPECT_EQ(hub[0].title, QStringLiteral("org/name"));
    EXPECT_EQ(hub[0].detail, QStringLiteral("Downloaded again when needed"));
    EXPECT_FALSE(hub[0].isHeldOpen);
}

} // namespace
} // namespace corvane
