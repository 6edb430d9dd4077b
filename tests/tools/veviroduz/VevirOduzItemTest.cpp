/*
 * Pins how a path, its kind and the home folder together decide an item's risk, safety sentence
 * and handoff, along with the texts of a move receipt and an app check. The first tests call
 * classifySafety directly. A later one shows that fromMapNode puts a scanned folder through the
 * same judgement, so its expected risk and sentence match a table row. Texts are compared whole,
 * so a change of wording fails here just as a change of rule does. The kind is handed in with the
 * path, which lets made-up paths stand for folders, files and links.
 */
#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/SpaceMapAppCheck.h"
#include "tools/veviroduz/VevirOduzMoveReceipt.h"
#include "tools/veviroduz/VevirOduzNodeView.h"

#include "support/HomeFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

// Has no closing slash, because itemTestUrl appends the rest of the path directly: "H/notes.txt"
// becomes "/fixture/Users/tester/notes.txt".
const QString itemTestHome = QStringLiteral("/fixture/Users/tester");

const QString viewOnlyText = QStringLiteral("System and other users’ files are view-only.");
const QString hiddenText = QStringLiteral("Hidden files and app support data are managed by their dedicated tools.");
const QString packagesText = QStringLiteral("Apps and media libraries are managed by their own apps.");
const QString uninstallerText = QStringLiteral("Removed with App Uninstaller, so its leftovers go too.");
const QString homeText = QStringLiteral("Your home folder itself cannot be removed.");
const QString linksText = QStringLiteral("Links and special files are view-only.");
const QString openFirstText = QStringLiteral("Open this folder to choose what to remove inside it.");
const QString cloudText = QStringLiteral("A cloud drive: open it to choose what to remove inside it.");
const QString personalFileText = QStringLiteral("Review recommended · Personal file · Goes to the Trash");
const QString yourFolderText =
    QStringLiteral("Review recommended · Your folder · Goes to the Trash with everything inside");

// "H" stands for the home folder.
QUrl itemTestUrl(const char* path)
{
    QString text = QString::fromUtf8(path);
    // Only a leading H is replaced. Absolute test paths start with a slash and pass through
    // unchanged, so "/Applications/Host.app" keeps its H.
    if (text.startsWith(QLatin1Char('H')))
        text = itemTestHome + text.mid(1);
    return QUrl::fromLocalFile(text);
}

// One row of the safety table. Rows are filled by position, so the order of the fields matters:
// reordering them would break the table or change what it means.
struct SafetyCase {
    const char* path;
    VevirOduzItemKind kind;
    QString detail;
    std::optional<AppRoute> handoff;
    // Protected unless a row says otherwise. A row that stops after its handoff therefore also
    // asserts that the item may not be removed here; only the personal files and folders name
    // moderate.
    CleanupRisk risk = CleanupRisk::protected_;
};

// Many rows come in pairs that differ in one respect, to show which rule wins. Sample.app in
// /Applications goes to the uninstaller as a directory but is view-only as a file. An app inside a
// photo library follows the library's rule, not the app's. MobileSync itself is hidden, while a
// backup below it is handed to Developer Files. Package suffixes match in any case, but
// "H/documents" is an ordinary folder and not the standard "H/Documents".
TEST(VevirOduzItemSafety, EveryStepGivesItsSentenceRiskAndHandoff)
{
    using Kind = VevirOduzItemKind;
    const QString developerFiles = QStringLiteral("Cleared safely by Developer Files.");
    const QString systemJunk = QStringLiteral("Cleared safely by System Junk.");
    const SafetyCase cases[] = {
        {"H/Library/Containers/com.docker.docker/Data", Kind::directory, developerFiles, AppRoute::developerCleanup},
        {"H/Library/Application Support/MobileSync", Kind::directory, hiddenText, std::nullopt},
        {"H/Library/Application Support/MobileSync/Backup/1", Kind::directory, developerFiles,
         AppRoute::developerCleanup},
        {"H/Pictures/Trip.photoslibrary", Kind::directory, packagesText, std::nullopt},
        {"H/Pictures/Trip.PhotosLibrary", Kind::directory, packagesText, std::nullopt},
        {"H/Pictures/Trip.photoslibrary/Editor.app", Kind::directory, packagesText, std::nullopt},
        {"H/Downloads/Editor.app", Kind::directory, uninstallerText, AppRoute::appUninstaller},
        {"H/Projects/disk.app", Kind::file, packagesText, std::nullopt},
        {"/Applications/Sample.app", Kind::directory, uninstallerText, AppRoute::appUninstaller},
        {"/Applications/Sample.APP/", Kind::directory, uninstallerText, AppRoute::appUninstaller},
        {"/Applications/Sample.app", Kind::file, viewOnlyText, std::nullopt},
        {"/System/Applications/Sample.app", Kind::directory, viewOnlyText, std::nullopt},
        {"/Applications/Host.app/Contents/Helpers/Helper.app", Kind::directory, viewOnlyText, std::nullopt},
        {"H/", Kind::directory, homeText, std::nullopt},
        {"H", Kind::directory, homeText, std::nullopt},
        {"H/Library/Caches", Kind::directory, systemJunk, AppRoute::junkCleanup},
        {"H/Library/Caches/com.example/blob", Kind::file, systemJunk, AppRoute::junkCleanup},
        {"H/Library/Developer/CoreSimulator", Kind::directory, developerFiles, AppRoute::developerCleanup},
        {"H/Library/Developer", Kind::directory, hiddenText, std::nullopt},
        {"H/.config", Kind::directory, hiddenText, std::nullopt},
        {"H/.config/app", Kind::directory, hiddenText, std::nullopt},
        {"H/Projects/.git/objects", Kind::directory, hiddenText, std::nullopt},
        {"H/Documents", Kind::directory, openFirstText, std::nullopt},
        {"H/Library", Kind::directory, hiddenText, std::nullopt},
        {"H/Documents/Taxes", Kind::directory, yourFolderText, std::nullopt, CleanupRisk::moderate},
        {"H/documents", Kind::directory, yourFolderText, std::nullopt, CleanupRisk::moderate},
        {"H/OneDrive - Acme", Kind::directory, cloudText, std::nullopt},
        {"H/Dropbox (Team)", Kind::directory, cloudText, std::nullopt},
        {"H/Projects/Dropbox (Team)", Kind::directory, yourFolderText, std::nullopt, CleanupRisk::moderate},
        {"H/notes.txt", Kind::file, personalFileText, std::nullopt, CleanupRisk::moderate},
        {"H/Documents", Kind::file, personalFileText, std::nullopt, CleanupRisk::moderate},
        {"H/Projects/old", Kind::directory, yourFolderText, std::nullopt, CleanupRisk::moderate},
        {"H/Projects/./old/../old", Kind::directory, yourFolderText, std::nullopt, CleanupRisk::moderate},
        {"H/notes.txt", Kind::symbolicLink, linksText, std::nullopt},
        {"H/Projects/pipe", Kind::other, linksText, std::nullopt},
        // Only whole components of the home folder count, and dot components are resolved first.
        {"/fixture/Users/testerX/notes.txt", Kind::file, viewOnlyText, std::nullopt},
        {"H/../intruder/notes.txt", Kind::file, viewOnlyText, std::nullopt},
        {"/fixture/Users/other", Kind::directory, viewOnlyText, std::nullopt},
        {"/fixture/Users", Kind::directory, viewOnlyText, std::nullopt},
        {"/etc/hosts", Kind::file, viewOnlyText, std::nullopt},
    };
    for (const SafetyCase& row : cases) {
        SCOPED_TRACE(row.path);
        // The home is passed explicitly, so the result does not depend on the account that runs
        // the tests.
        const VevirOduzItemSafety safety = VevirOduzItem::classifySafety(itemTestUrl(row.path), row.kind, itemTestHome);
        // Compares risk, sentence and handoff together, so a right sentence with a wrong handoff
        // still fails.
        EXPECT_EQ(safety, (VevirOduzItemSafety{row.risk, row.detail, row.handoff}));
    }
}

// Guards against a home that would take in too much. If "/" were accepted, "/etc/notes.txt" would
// lie inside the home and become a removable personal file, and "/" would be taken for the home
// folder itself.
TEST(VevirOduzItemSafety, AHomeThatIsNoAbsoluteFolderBelowTheRootLeavesEverythingViewOnly)
{
    const QUrl notes = QUrl::fromLocalFile(QStringLiteral("/etc/notes.txt"));
    // The four values are no home at all, the root, a relative name and the root written with two
    // slashes. Each must give the same view-only sentence for a file and for the root folder.
    for (const QString& home : {QString(), QStringLiteral("/"), QStringLiteral("tester"), QStringLiteral("//")}) {
        SCOPED_TRACE(home.toStdString());
        EXPECT_EQ(VevirOduzItem::classifySafety(notes, VevirOduzItemKind::file, home).detail, viewOnlyText);
        EXPECT_EQ(
            VevirOduzItem::classifySafety(QUrl::fromLocalFile(QStringLiteral("/")), VevirOduzItemKind::directory, home)
                .detail,
            viewOnlyText);
    }
}

TEST(VevirOduzItemSafety, WithoutAHomeGivenTheAccountsHomeFolderCounts)
{
    // The trailing slash is deliberate: the account's home must match "H/" and contain
    // "H/notes.txt" however it is written. The guard has to stay in scope for both calls below,
    // since they omit the home argument.
    const test::ScopedHome home(itemTestHome + QLatin1Char('/'));
    EXPECT_EQ(VevirOduzItem::classifySafety(itemTestUrl("H/"), VevirOduzItemKind::directory).detail, homeText);
    EXPECT_EQ(VevirOduzItem::classifySafety(itemTestUrl("H/notes.txt"), VevirOduzItemKind::file).risk,
              CleanupRisk::moderate);
}

// Covers the step from a map node, which knows only its name and numbers, to a full item. The
// caller supplies the parent's path, relative to the scan root, and the root's URL; the item's
// path and URL are joined from these and the node's name.
TEST(VevirOduzItem, AMapNodeBecomesAClassifiedFolderBelowTheScanRoot)
{
    const VevirOduzNodeView projects{VevirOduzNodeID{7}, VevirOduzNodeID{3}, QStringLiteral("Projects"), 4096, 12, {}};
    const VevirOduzItem item = VevirOduzItem::fromMapNode(projects, QStringLiteral("fixture/Users/tester"),
                                                          QUrl::fromLocalFile(QStringLiteral("/")), itemTestHome);
    // The node carries a single size, so 4096 fills both the logical and the allocated size. Its
    // 12 becomes the directory count while the file count stays 0, and the modification date stays
    // unset. The id equals the relative path, and the URL ends in a slash because the item is a
    // directory.
    const VevirOduzItem expected{
        .id = QStringLiteral("fixture/Users/tester/Projects"),
        .displayName = QStringLiteral("Projects"),
        .relativePath = QStringLiteral("fixture/Users/tester/Projects"),
        .url = QUrl::fromLocalFile(QStringLiteral("/fixture/Users/tester/Projects/")),
        .kind = VevirOduzItemKind::directory,
        .logicalSize = 4096,
        .allocatedSize = 4096,
        .descendantFileCount = 0,
        .descendantDirectoryCount = 12,
        .modificationDate = std::nullopt,
        .risk = CleanupRisk::moderate,
        .safetyDetail = yourFolderText,
        .handoff = std::nullopt,
    };
    EXPECT_EQ(item, expected);

    // Directly under the root the name alone is the path, whatever slash ends the root.
    const VevirOduzNodeView caches{VevirOduzNodeID{2}, VevirOduzNodeID{0}, QStringLiteral("Caches"), 10, 0, {}};
    const VevirOduzItem top = VevirOduzItem::fromMapNode(
        caches, QString(), QUrl::fromLocalFile(itemTestHome + QStringLiteral("/Library/")), itemTestHome);
    EXPECT_EQ(top.relativePath, QStringLiteral("Caches"));
    EXPECT_EQ(top.url, QUrl::fromLocalFile(itemTestHome + QStringLiteral("/Library/Caches/")));
    // The handoff comes from the full path below the home, "Library/Caches", and not from the path
    // relative to the scan root, which is just "Caches".
    EXPECT_EQ(top.handoff, AppRoute::junkCleanup);
}

// The count and the list of reasons are separate inputs. With a count of 0 there is no summary
// even if a reason is present, and with a count but no reasons the sentence ends in a full stop in
// place of a colon and lines. Five reasons show the first three and then "…and 2 more", since 5 -
// 3 = 2.
TEST(VevirOduzMoveReceipt, SkippedSummaryCountsTheItemsAndShowsAtMostThreeReasons)
{
    struct Case {
        qint64 skipped;
        QStringList reasons;
        std::optional<QString> summary;
    };
    const Case cases[] = {
        {0, {}, std::nullopt},
        {0, {QStringLiteral("r1")}, std::nullopt},
        {1, {}, QStringLiteral("1 item was left alone.")},
        {2, {QStringLiteral("r1"), QStringLiteral("r2")}, QStringLiteral("2 items were left alone:\nr1\nr2")},
        {3,
         {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3")},
         QStringLiteral("3 items were left alone:\nr1\nr2\nr3")},
        {5,
         {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3"), QStringLiteral("r4"), QStringLiteral("r5")},
         QStringLiteral("5 items were left alone:\nr1\nr2\nr3\n…and 2 more")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.skipped);
        // Only the skipped count and the reasons vary between rows. The other fields stay at zero
        // or false, so the summary is tested apart from what was moved.
        const VevirOduzMoveReceipt receipt{0, 0, row.skipped, false, row.reasons};
        EXPECT_EQ(receipt.skippedSummary(), row.summary);
    }
}

// The related count, the last argument of ready, picks the wording: 0 gives "App only", 1 the
// singular and 2 the plural. A failure shows its own message unchanged.
TEST(SpaceMapAppCheck, LabelTellsTheStateAndTheRelatedCount)
{
    InstalledApplicationDescriptor editor;
    editor.bundleURL = QStringLiteral("/Applications/Editor.app");
    editor.bundleIdentifier = QStringLiteral("com.example.editor");

    EXPECT_EQ(SpaceMapAppCheck::checking().label(), QStringLiteral("Checking what goes with it…"));
    EXPECT_EQ(SpaceMapAppCheck::failed(QStringLiteral("The app could not be read.")).label(),
              QStringLiteral("The app could not be read."));
    EXPECT_EQ(SpaceMapAppCheck::ready(editor, 0, 0).label(), QStringLiteral("App only"));
    EXPECT_EQ(SpaceMapAppCheck::ready(editor, 10, 1).label(), QStringLiteral("App + 1 related item"));
    EXPECT_EQ(SpaceMapAppCheck::ready(editor, 10, 2).label(), QStringLiteral("App + 2 related items"));
}

// Comparing the case alone would not be enough: two ready checks must differ when the app's data
// or their number differs, or a change between them could pass for no change.
TEST(SpaceMapAppCheck, EqualityTakesInTheCaseAndItsWholePayload)
{
    InstalledApplicationDescriptor editor;
    editor.bundleURL = QStringLiteral("/Applications/Editor.app");
    editor.bundleIdentifier = QStringLiteral("com.example.editor");
    // A copy that differs only in its running state, so the inequality below can come from nothing
    // else and shows that the descriptor is compared beyond its URL and identifier.
    InstalledApplicationDescriptor running = editor;
    running.isRunning = true;

    // A default-constructed check is already in the checking state.
    EXPECT_EQ(SpaceMapAppCheck(), SpaceMapAppCheck::checking());
    EXPECT_EQ(SpaceMapAppCheck::ready(editor, 10, 2), SpaceMapAppCheck::ready(editor, 10, 2));
    EXPECT_NE(SpaceMapAppCheck::ready(editor, 10, 2), SpaceMapAppCheck::ready(running, 10, 2));
    EXPECT_NE(SpaceMapAppCheck::ready(editor, 10, 2), SpaceMapAppCheck::ready(editor, 11, 2));
    EXPECT_NE(SpaceMapAppCheck::failed(QString()), SpaceMapAppCheck::checking());
    EXPECT_EQ(SpaceMapAppCheck::ready(editor, 10, 2).current(), SpaceMapAppCheck::Case::ready);
    // The payload is reached through a pointer that is null for a failed check, so callers must
    // test it before use.
    ASSERT_NE(SpaceMapAppCheck::ready(editor, 10, 2).readyCheck(), nullptr);
    EXPECT_EQ(SpaceMapAppCheck::failed(QStringLiteral("x")).readyCheck(), nullptr);
}

} // namespace
} // namespace corvane
