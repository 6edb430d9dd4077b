/*
 * Runs the scanner over a fixture home folder and checks which items it returns, in what order and
 * with what bytes. Sizes come from a shared scripted reader, keyed by resolved folder path, so no
 * test has to write megabytes to reach the minimum. Progress goes through a recorder into a vector
 * of reports, and a manual clock that is not advanced keeps their number predictable. The tests
 * call either scan(), which walks the tools, drops small items and reports, or itemsFor(), which
 * lists one tool's items without that minimum.
 */
#include "AIClutterTestSupport.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/FolderOwnership.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::FakeEntry;
using test::HomeFixture;
using test::idsOf;

class AIClutterScannerTest : public ::testing::Test {
protected:
    HomeFixture home;
    // Taken once per test, so file dates set relative to it, such as two days earlier, keep the
    // same age for the scanner whatever time the test takes.
    QDateTime now = QDateTime::currentDateTimeUtc();
    ManualClock clock; // never moves: additions after the first of a scan are held back
    // Shared by the scanners a test makes, so a folder scripted at any point before a scan is seen
    // by that scan, even if the scanner was built earlier.
    std::shared_ptr<test::ScriptedDirectoryReader> reader = std::make_shared<test::ScriptedDirectoryReader>();
    std::vector<AIClutterScanProgress> reports;

    // Gives a fresh scanner by value, so a test can change openTools or minimumBytes without
    // touching the next one. It holds a plain pointer to the fixture's clock and must not outlive
    // the fixture.
    AIClutterScanner scanner()
    {
        AIClutterScanner scanner = test::scannerFor(home, now);
        scanner.directoryReader = reader;
        scanner.clock = &clock;
        return scanner;
    }

    // Appends and does not clear, so a test that scans twice has to empty reports itself before it
    // counts them again.
    AIClutterScanner::Progress recorder()
    {
        return [this](const AIClutterScanProgress& progress) { reports.push_back(progress); };
    }

    // A real folder whose contents the reader reports as one file of the given size.
    void addPlace(const QString& relative, qint64 bytes)
    {
        // The folder has to exist before it is scripted: the reader keys on the canonical path,
        // and Qt gives none for a missing folder.
        reader->script(home.addDirectory(relative), {FakeEntry{"data", VevirOduzEntryType::file, bytes}});
    }
};

TEST_F(AIClutterScannerTest, AnEmptyHomeReportsEveryToolInOrderThenNothingFound)
{
    const QList<AIClutterItem> items = scanner().scan(recorder());
    EXPECT_TRUE(items.isEmpty());
    ASSERT_EQ(reports.size(), allAITools.size() + 1);
    for (std::size_t index = 0; index < allAITools.size(); ++index) {
        // The fraction is the share of tools already done when a tool begins: 0 for the first and
        // 0.5 for the one at index 5. Only the closing report reaches 1.
        EXPECT_DOUBLE_EQ(reports[index].fraction, static_cast<double>(index) / 10);
        EXPECT_EQ(reports[index].currentTool, displayName(allAITools[index]));
    }
    EXPECT_EQ(reports[5].currentTool, QStringLiteral("Gemini & Antigravity"));
    EXPECT_EQ(reports.back(), (AIClutterScanProgress{1, QString(), 0}));
}

TEST_F(AIClutterScannerTest, OnlyTheCacheFoldersThatExistMakeTheCachesItemInCatalogOrder)
{
    // GPUCache is created before Cache, yet Cache must come first in the item's urls, so the order
    // cannot stem from creation. The one-byte files also show that itemsFor() does not apply the
    // minimum.
    home.addFile(QStringLiteral("Library/Application Support/Cursor/GPUCache/data_0"), "g");
    home.addFile(QStringLiteral("Library/Application Support/Cursor/Cache/data_0"), "c");
    home.addFile(QStringLiteral("Library/Application Support/Cursor/logs/main.log"), "l");
    home.addDirectory(QStringLiteral("Library/Caches/claude-cli-nodejs"));
    AIClutterScanner open = scanner();
    // With the whole list of tools open, only Cursor's caches turn out held. Being open is
    // therefore not enough: its logs and Claude Code's caches stay free.
    open.openTools = QSet<AITool>(allAITools.cbegin(), allAITools.cend());

    const QList<AIClutterItem> cursor = open.itemsFor(AITool::cursor);
    ASSERT_EQ(idsOf(cursor), (QStringList{"cursor|caches|Caches", "cursor|logs|Logs"}));
    EXPECT_EQ(cursor[0].urls,
              (QStringList{home.path(QStringLiteral("Library/Application Support/Cursor/Cache")),
                           home.path(QStringLiteral("Library/Application Support/Cursor/GPUCache"))}));
    EXPECT_EQ(cursor[0].title, QStringLiteral("Caches"));
    EXPECT_EQ(cursor[0].detail, QStringLiteral("Web and code caches"));
    EXPECT_TRUE(cursor[0].isHeldOpen);
    EXPECT_FALSE(cursor[1].isHeldOpen);
    EXPECT_EQ(cursor[1].detail, QStringLiteral("Troubleshooting notes"));

    const QList<AIClutterItem> claudeCode = open.itemsFor(AITool::claudeCode);
    ASSERT_EQ(idsOf(claudeCode), QStringList{"claudeCode|caches|Caches"});
    EXPECT_FALSE(claudeCode[0].isHeldOpen);
    EXPECT_EQ(claudeCode[0].detail, QStringLiteral("Rebuilt as you use it"));
    // Pins the length of the list, so adding or removing a cache folder has to be matched here.
    EXPECT_EQ(AIClutterScanner::electronCacheFolders().size(), 17);
}

TEST_F(AIClutterScannerTest, ItemsBelowTheMinimumOrWithoutBytesAreDropped)
{
    // The minimum is inclusive: 1'000'000 bytes are kept and 999'999 are dropped.
    addPlace(QStringLiteral("Library/Logs/Claude"), 1'000'000);
    addPlace(QStringLiteral("Library/Application Support/Cursor/logs"), 999'999);
    addPlace(QStringLiteral(".codex/log"), 0);
    // Big enough to pass the minimum if the link below were followed, so the missing ChatGPT item
    // shows that nothing is measured through a link.
    home.addFile(QStringLiteral("elsewhere/big.bin"), 1'100'000, HomeFixture::Allocation::Real);
    home.addSymlink(QStringLiteral("Library/Caches/com.openai.chat"), home.path(QStringLiteral("elsewhere")));

    EXPECT_EQ(idsOf(scanner().scan()), QStringList{"claude|logs|Logs"});

    AIClutterScanner everything = scanner();
    everything.minimumBytes = 0;
    // The linked cache exists but measures nothing, like the empty log folder.
    EXPECT_EQ(idsOf(everything.scan()), (QStringList{"claude|logs|Logs", "cursor|logs|Logs"}));
}

TEST_F(AIClutterScannerTest, ReportsCountEverythingMeasuredAndTheLastOnlyWhatIsKept)
{
    // One byte short of the minimum: counted while the scan runs, but left out of the items and of
    // the last report.
    addPlace(QStringLiteral("Library/Logs/Claude"), 999'999);
    addPlace(QStringLiteral(".lmstudio/models/pub/qwen"), 2'000'000);
    home.addSymlink(QStringLiteral(".cache/lm-studio"), home.path(QStringLiteral(".lmstudio")));

    const QList<AIClutterItem> items = scanner().scan(recorder());

    ASSERT_EQ(idsOf(items), QStringList{"lmStudio|models|pub/qwen"});
    EXPECT_EQ(items[0].urls, QStringList{home.path(QStringLiteral(".lmstudio/models/pub/qwen"))});
    EXPECT_EQ(items[0].bytes, 2'000'000);
    // The same model reached through the link is no second place.
    EXPECT_EQ(items[0].locationBytes, QList<qint64>{2'000'000});
    ASSERT_FALSE(reports.empty());
    const auto huggingFace = std::find_if(reports.cbegin(), reports.cend(), [](const AIClutterScanProgress& report) {
        return report.currentTool == QStringLiteral("Hugging Face");
    });
    ASSERT_NE(huggingFace, reports.cend());
    // The report made when a tool begins carries the total so far, even though the clock stands
    // still. By then Claude's logs and the model are measured, at least 2'999'999 bytes.
    EXPECT_GE(huggingFace->foundBytes, 999'999 + 2'000'000);
    EXPECT_EQ(reports.back(), (AIClutterScanProgress{1, QString(), 2'000'000}));
}

TEST_F(AIClutterScannerTest, ModelsOfTheFirstLmStudioRootComeFirst)
{
    // Same size as the other model and earlier by name, so only the order of the roots can put it
    // second.
    addPlace(QStringLiteral(".cache/lm-studio/models/a/early"), 1'000'000);
    addPlace(QStringLiteral(".lmstudio/models/z/late"), 1'000'000);

    EXPECT_EQ(idsOf(scanner().itemsFor(AITool::lmStudio)),
              (QStringList{"lmStudio|models|z/late", "lmStudio|models|a/early"}));
}

// So a clean that finds some locations already gone counts only the bytes of those it removed.
TEST_F(AIClutterScannerTest, EveryLocationKeepsTheBytesItWasMeasuredWith)
{
    addPlace(QStringLiteral("Library/Application Support/Cursor/Cache"), 3'000'000);
    addPlace(QStringLiteral("Library/Application Support/Cursor/GPUCache"), 1'000'000);
    addPlace(QStringLiteral(".lmstudio/models/pub/qwen"), 2'000'000);
    addPlace(QStringLiteral(".cache/lm-studio/models/pub/qwen"), 5'000'000);

    const QList<AIClutterItem> cursor = scanner().itemsFor(AITool::cursor);
    ASSERT_EQ(idsOf(cursor), QStringList{"cursor|caches|Caches"});
    EXPECT_EQ(cursor[0].urls,
              (QStringList{home.path(QStringLiteral("Library/Application Support/Cursor/Cache")),
                           home.path(QStringLiteral("Library/Application Support/Cursor/GPUCache"))}));
    // Runs parallel to urls: index 0 is Cache with 3'000'000, index 1 is GPUCache with 1'000'000,
    // and bytes is their sum.
    EXPECT_EQ(cursor[0].locationBytes, (QList<qint64>{3'000'000, 1'000'000}));
    EXPECT_EQ(cursor[0].bytes, 4'000'000);

    // One model in both roots: one item over both, each place with its own bytes.
    const QList<AIClutterItem> lmStudio = scanner().itemsFor(AITool::lmStudio);
    ASSERT_EQ(idsOf(lmStudio), QStringList{"lmStudio|models|pub/qwen"});
    EXPECT_EQ(lmStudio[0].urls,
              (QStringList{home.path(QStringLiteral(".lmstudio/models/pub/qwen")),
                           home.path(QStringLiteral(".cache/lm-studio/models/pub/qwen"))}));
    EXPECT_EQ(lmStudio[0].locationBytes, (QList<qint64>{2'000'000, 5'000'000}));
    EXPECT_EQ(lmStudio[0].bytes, 7'000'000);
}

TEST_F(AIClutterScannerTest, StoppingIsCheckedBetweenTools)
{
    addPlace(QStringLiteral("Library/Application Support/Cursor/logs"), 1'000'000);
    addPlace(QStringLiteral(".codex/log"), 1'000'000);

    std::stop_source before;
    before.request_stop();
    // Stopped before the first tool, the scan still sends its closing report, so a listener always
    // learns that it is over.
    EXPECT_TRUE(scanner().scan(recorder(), before.get_token()).isEmpty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (AIClutterScanProgress{1, QString(), 0}));

    reports.clear();
    std::stop_source during;
    const QList<AIClutterItem> items = scanner().scan(
        [&](const AIClutterScanProgress& progress) {
            reports.push_back(progress);
            // The report for Cursor comes before its folders are measured, and may come again with
            // its first bytes; a repeated request_stop() has no effect. The stop is noticed before
            // Codex, whose log folder would otherwise pass the minimum too.
            if (progress.currentTool == QStringLiteral("Cursor"))
                during.request_stop(); // Cursor itself still finishes
        },
        during.get_token());
    EXPECT_EQ(idsOf(items), QStringList{"cursor|logs|Logs"});
    EXPECT_EQ(reports.back(), (AIClutterScanProgress{1, QString(), 1'000'000}));
}

TEST_F(AIClutterScannerTest, ClaudeCodeKeepsItsOtherItemsWithoutATemporaryFolder)
{
    const QDateTime old = now.addDays(-2);
    home.addFile(QStringLiteral(".claude/projects/-p/0f8fad5b-d9cb-469f-a165-70867728950e.jsonl"), "s");
    home.setModificationTime(QStringLiteral(".claude/projects/-p/0f8fad5b-d9cb-469f-a165-70867728950e.jsonl"), old);
    home.addFile(QStringLiteral(".claude/file-history/x"), "f");
    home.setModificationTime(QStringLiteral(".claude/file-history/x"), old);
    home.addDirectory(QStringLiteral("Library/Caches/claude-cli-nodejs"));

    // scannerFor() leaves claudeTemp unset, so no tempFiles item appears, while the other three
    // kinds are still listed.
    EXPECT_EQ(idsOf(scanner().itemsFor(AITool::claudeCode)),
              (QStringList{"claudeCode|sessions|-p", "claudeCode|madeFiles|.claude/file-history",
                           "claudeCode|caches|Caches"}));
}

TEST(AIClutterScannerDefaultsTest, TheClaudeTemporaryFolderCarriesTheUserNumber)
{
    const SystemLocations locations = SystemLocations::underRoot(QStringLiteral("/fixture"));
    // For user number 501 the folder would be /fixture/private/tmp/claude-501. The number is asked
    // at run time, so the test holds for whoever runs it.
    EXPECT_EQ(AIClutterScanner::defaultClaudeTemp(locations),
              QStringLiteral("/fixture/private/tmp/claude-") + QString::number(currentUserIdentifier()));
    EXPECT_EQ(AIClutterScanner().minimumBytes, 1'000'000);
}

} // namespace
} // namespace corvane
