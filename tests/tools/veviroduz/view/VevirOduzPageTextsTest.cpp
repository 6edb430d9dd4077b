/*
 * Tests the page's wording and its small decisions, which are plain functions in vevir_oduz_page:
 * what they need, including the current time, the time zone and the edition, is handed in. Most
 * tests run a table of inputs against the exact text or choice expected. The fixture sets the
 * default locale around each test, because the grouping of figures follows it. Texts with signs
 * beyond ASCII are read as UTF-8 before they are compared.
 */
#include "tools/veviroduz/view/VevirOduzPageTexts.h"
#include "support/TestConstants.h"
#include "tools/veviroduz/VevirOduzVolume.h"
#include "tools/veviroduz/view/SpaceMapTestItems.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Persistence = VevirOduzPersistenceState::Case;
using test::fixedNow;

// Grouped figures in the page's words need an English locale.
class VevirOduzPageTextsTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale belongs to the whole process, so without this the tests that run later
    // would inherit the English one.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(VevirOduzPageTextsTest, TheStatusLineSaysSavingUntilTheMapIsKeptThenWhenItWasMade)
{
    const QTimeZone utc = QTimeZone::utc();
    // The saving state hides a date even when one is given. Otherwise the age picks the wording:
    // 30 seconds is still "just now", 60 seconds is "1 minute ago", 30 minutes counts minutes, two
    // hours gives the time of day, and the day before reads "yesterday". The 06:00 holds only
    // because UTC is passed in and fixedNow is 08:00 there. With neither a date nor saving, the
    // last part goes together with its separator. Sizes count in thousands, so 5,000,000 bytes are
    // 5 MB.
    const struct {
        const char* label;
        qint64 bytes;
        qint64 folders;
        Persistence persistence;
        std::optional<QDateTime> mappedAt;
        const char* line;
    } rows[] = {
        {"while saving", 82'400'000'000, 1204, Persistence::saving, std::nullopt,
         "82.4 GB mapped · 1,204 folders · saving map…"},
        {"saving wins over a date", 82'400'000'000, 1204, Persistence::saving, fixedNow,
         "82.4 GB mapped · 1,204 folders · saving map…"},
        {"saved just now", 82'400'000'000, 1204, Persistence::saved, fixedNow,
         "82.4 GB mapped · 1,204 folders · mapped just now"},
        {"saved half a minute ago", 5'000'000, 3, Persistence::saved, fixedNow.addSecs(-30),
         "5 MB mapped · 3 folders · mapped just now"},
        {"reopened a minute after it was made", 5'000'000, 3, Persistence::saved, fixedNow.addSecs(-60),
         "5 MB mapped · 3 folders · mapped 1 minute ago"},
        {"reopened half an hour after it was made", 5'000'000, 3, Persistence::saved, fixedNow.addSecs(-30 * 60),
         "5 MB mapped · 3 folders · mapped 30 minutes ago"},
        {"made two hours ago", 5'000'000, 3, Persistence::saved, fixedNow.addSecs(-2 * 3600),
         "5 MB mapped · 3 folders · mapped today at 06:00"},
        {"kept for the session only", 5'000'000, 3, Persistence::sessionOnly, fixedNow.addDays(-1),
         "5 MB mapped · 3 folders · mapped yesterday"},
        {"no date, nothing saving", 5'000'000, 0, Persistence::none, std::nullopt, "5 MB mapped · 0 folders"},
        {"a negative total reads as zero", -12, 0, Persistence::none, std::nullopt, "Zero KB mapped · 0 folders"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(vevir_oduz_page::statusLine(row.bytes, row.folders, row.persistence, row.mappedAt, fixedNow, utc),
                  QString::fromUtf8(row.line))
            << row.label;
    }
}

TEST_F(VevirOduzPageTextsTest, TheIntroNamesTheDiskItsUseAndWhenItWasLastMapped)
{
    const QTimeZone utc = QTimeZone::utc();
    EXPECT_EQ(vevir_oduz_page::idleTag(std::nullopt, fixedNow, utc), QStringLiteral("not mapped yet"));
    // The tag leaves out the time of day, where the status line for the same two hours says "today
    // at 06:00". Under an hour both use the same words.
    EXPECT_EQ(vevir_oduz_page::idleTag(fixedNow.addSecs(-2 * 3600), fixedNow, utc), QStringLiteral("mapped today"));
    EXPECT_EQ(vevir_oduz_page::idleTag(fixedNow.addSecs(-60), fixedNow, utc), QStringLiteral("mapped 1 minute ago"));

    VevirOduzVolume volume;
    volume.displayName = QStringLiteral("Data");
    volume.totalCapacity = 500'000'000'000;
    volume.availableCapacity = 200'000'000'000;
    EXPECT_EQ(vevir_oduz_page::folderTitle(volume), QStringLiteral("Data"));
    // Used space is the total less what is available: 500 GB - 200 GB = 300 GB.
    EXPECT_EQ(vevir_oduz_page::introSubtitle(volume), QStringLiteral("300 GB of 500 GB used"));
    // More free than the whole reads as nothing used.
    volume.availableCapacity = 600'000'000'000;
    // The subtraction would give -100 GB here, and the text stops at zero instead.
    EXPECT_EQ(vevir_oduz_page::usageText(volume), QStringLiteral("Zero KB of 500 GB used"));
    // Without a volume both texts fall back to fixed words, so the page has a title before a disk
    // is known.
    EXPECT_EQ(vevir_oduz_page::folderTitle(std::nullopt), QStringLiteral("Macintosh HD"));
    EXPECT_EQ(vevir_oduz_page::introSubtitle(std::nullopt), QStringLiteral("Your startup disk"));

    EXPECT_EQ(vevir_oduz_page::scanningDetail(0), QStringLiteral("accounted for · 0 items mapped"));
    EXPECT_EQ(vevir_oduz_page::scanningDetail(123456), QStringLiteral("accounted for · 123,456 items mapped"));
}

// One item and several take different nouns, and zero takes the plural. A negative size reads as
// "Zero KB", as it does in the status line.
TEST_F(VevirOduzPageTextsTest, TheStartOverQuestionAndTheFolderLineCountTheirThings)
{
    EXPECT_EQ(vevir_oduz_page::startOverMessage(1),
              QStringLiteral("The 1 item you ticked will be unticked and this map cleared. Nothing is deleted."));
    EXPECT_EQ(vevir_oduz_page::startOverMessage(2),
              QStringLiteral("The 2 items you ticked will be unticked and this map cleared. Nothing is deleted."));
    EXPECT_EQ(vevir_oduz_page::folderDetail(3'400'000'000, 1200), QStringLiteral("3.4 GB · 1,200 items"));
    EXPECT_EQ(vevir_oduz_page::folderDetail(-5, 0), QStringLiteral("Zero KB · 0 items"));
}

TEST_F(VevirOduzPageTextsTest, AFolderWithoutRowsIsCalledProtectedOnlyWhenTheDiskDidNotListIt)
{
    using Reading = VevirOduzFolderReading;
    // Only a completed reading allows a definite "empty", and only a folder found to be gone is
    // called gone. A pending reading shares the cautious wording of an unreadable one, since
    // nothing is known yet.
    const struct {
        Reading reading;
        const char* text;
    } cases[] = {
        {Reading::read, "This folder is empty."},
        {Reading::gone, "This folder is no longer on the disk."},
        {Reading::unreadable, "This folder is empty or protected by macOS."},
        {Reading::pending, "This folder is empty or protected by macOS."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vevir_oduz_page::emptyFolderText(c.reading), QString::fromUtf8(c.text)) << int(c.reading);
}

TEST_F(VevirOduzPageTextsTest, FromFiveCrumbsTheTrailShowsTheFirstAndTheLastTwo)
{
    QList<VevirOduzBreadcrumb> six;
    // The title is the part after the last slash, so "Users/ada" gets "ada" and the root's empty
    // path gets an empty title.
    for (const char* path :
         {"", "Users", "Users/ada", "Users/ada/Projects", "Users/ada/Projects/app", "Users/ada/Projects/app/build"})
        six.append({QString::fromLatin1(path), QString::fromLatin1(path).section(QLatin1Char('/'), -1)});
    // Four crumbs still fit whole. From five on, the first and the last two stay and the middle is
    // hidden: five hide 1 and 2, six hide 1 to 3. Collapsing therefore hides at least two crumbs.
    const struct {
        int count;
        QList<int> shown;
        QList<int> hidden;
    } rows[] = {
        {1, {0}, {}},
        {4, {0, 1, 2, 3}, {}},
        {5, {0, 3, 4}, {1, 2}},
        {6, {0, 4, 5}, {1, 2, 3}},
    };
    for (const auto& row : rows) {
        const QList<VevirOduzBreadcrumb> crumbs = six.first(row.count);
        vevir_oduz_page::CrumbTrail expected;
        for (int index : row.shown)
            expected.shown.append(crumbs[index]);
        for (int index : row.hidden)
            expected.hidden.append(crumbs[index]);
        // Set apart from the two lists, since the comparison below covers the flag as well.
        expected.collapsed = row.count >= 5;
        EXPECT_EQ(vevir_oduz_page::crumbTrail(crumbs), expected) << row.count << " crumbs";
    }
}

TEST_F(VevirOduzPageTextsTest, OnlyTheThreeExactStyleNamesChooseTheirDrawing)
{
    const QString bubblesHint = QStringLiteral("Bigger bubble, more space · click a folder to open it");
    // The match is exact and minds the case, so "tiles", "BUBBLES", an empty string and an unknown
    // name all read as "Rings". The identity is built from the style chosen and not from the
    // stored text: "tiles" gives "Rings-Users/ada". Rings and Tiles include the folder, so their
    // identity changes when another folder is opened, while Bubbles keeps one identity for all
    // folders. Only Bubbles has a hint.
    const struct {
        const char* stored;
        const char* style;
        const char* identity;
        bool hint;
    } rows[] = {
        {"Rings", "Rings", "Rings-Users/ada", false},   {"Tiles", "Tiles", "Tiles-Users/ada", false},
        {"Bubbles", "Bubbles", "Bubbles", true},        {"tiles", "Rings", "Rings-Users/ada", false},
        {"BUBBLES", "Rings", "Rings-Users/ada", false}, {"", "Rings", "Rings-Users/ada", false},
        {"Treemap", "Rings", "Rings-Users/ada", false},
    };
    for (const auto& row : rows) {
        const QString stored = QString::fromLatin1(row.stored);
        EXPECT_EQ(vevir_oduz_page::mapStyle(stored), QString::fromLatin1(row.style)) << row.stored;
        EXPECT_EQ(vevir_oduz_page::drawingIdentity(stored, QStringLiteral("Users/ada")),
                  QString::fromLatin1(row.identity))
            << row.stored;
        EXPECT_EQ(vevir_oduz_page::drawingHint(stored), row.hint ? bubblesHint : QString()) << row.stored;
    }
}

// Three routes are offered in both editions and six only in the direct one. An item without a
// route is offered nothing, even there. A route added later is not covered until it is put into
// one of these lists.
TEST_F(VevirOduzPageTextsTest, TheStoreEditionOffersNoToolItLeavesOut)
{
    for (AppRoute route : {AppRoute::appUninstaller, AppRoute::junkCleanup, AppRoute::developerCleanup}) {
        EXPECT_TRUE(vevir_oduz_page::offersHandOff(route, DistributionEdition::direct));
        EXPECT_TRUE(vevir_oduz_page::offersHandOff(route, DistributionEdition::appStore));
    }
    for (AppRoute route : {AppRoute::tuneUp, AppRoute::loginItems, AppRoute::backgroundItems,
                           AppRoute::applicationPermissions, AppRoute::appUpdater, AppRoute::performance}) {
        EXPECT_TRUE(vevir_oduz_page::offersHandOff(route, DistributionEdition::direct))
            << toString(route).toStdString();
        EXPECT_FALSE(vevir_oduz_page::offersHandOff(route, DistributionEdition::appStore))
            << toString(route).toStdString();
    }
    EXPECT_FALSE(vevir_oduz_page::offersHandOff(std::nullopt, DistributionEdition::direct));
}

// Whether the item may be ticked is passed in and not worked out from the item, so the same app
// appears twice with different outcomes. Ticking needs both the app's route and that permission.
// Failing that, a directory opens, whatever tool its route names, and files and links do nothing.
// The file row shows that the permission alone is not enough to make a click tick something.
TEST_F(VevirOduzPageTextsTest, AClickOnTheMapTicksAnAppOpensAFolderAndLeavesTheRestAlone)
{
    using vevir_oduz_page::MapClick;
    const VevirOduzItem app = test::spaceMapItem(QStringLiteral("Applications/Notes.app"), 10,
                                                 VevirOduzItemKind::directory, AppRoute::appUninstaller);
    const VevirOduzItem caches = test::spaceMapItem(QStringLiteral("Users/ada/Library/Caches"), 10,
                                                    VevirOduzItemKind::directory, AppRoute::junkCleanup);
    const VevirOduzItem file = test::spaceMapFile(QStringLiteral("Users/ada/big.iso"), 10);
    const VevirOduzItem link =
        test::spaceMapItem(QStringLiteral("Users/ada/link"), 10, VevirOduzItemKind::symbolicLink);
    const struct {
        const char* label;
        VevirOduzItem item;
        bool canSelect;
        MapClick click;
    } rows[] = {
        {"an app that may be ticked", app, true, MapClick::toggle},
        {"an app that may not is a folder", app, false, MapClick::open},
        {"a folder handed to another tool", caches, false, MapClick::open},
        {"a file, even one that may be ticked", file, true, MapClick::nothing},
        {"a link", link, false, MapClick::nothing},
    };
    for (const auto& row : rows)
        EXPECT_EQ(vevir_oduz_page::mapClick(row.item, row.canSelect), row.click) << row.label;
}

} // namespace
} // namespace corvane
