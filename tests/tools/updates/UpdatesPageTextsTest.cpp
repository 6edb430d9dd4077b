/*
 * Checks the wording functions in updates_page by passing them plain values and comparing the
 * returned strings, fractions and flags, with no window, scan or event loop. Larger tests walk a
 * local table of cases, and a SCOPED_TRACE tells which row failed. Expected texts kept as const
 * char* go through QString::fromUtf8, since several hold a middle dot or a curly apostrophe. Where
 * an age is worded, fixedNow is passed in as the current time, so the results do not depend on the
 * day of the run.
 */
#include "support/TestConstants.h"
#include "tools/updates/InstalledAppUpdaterPageTexts.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

using Source = InstalledAppUpdateSource;
using test::fixedNow;

// The path matters as much as the name, because the big-download test compares the winner with it:
// the name A gives /Applications/A.app. A size of std::nullopt means unknown, which is not the
// same as 0 bytes.
InstalledAppUpdateCandidate sizedCandidate(const QString& name, std::optional<qint64> size)
{
    InstalledAppUpdateCandidate made;
    made.application.bundleURL = QStringLiteral("/Applications/%1.app").arg(name);
    made.application.displayName = name;
    made.downloadSize = size;
    return made;
}

// The candidate list is left as it was built, so the sentences under test rest on the three counts
// and the check time. The three ints stand side by side, and swapping two of them still compiles.
InstalledAppUpdateScanResult countedResult(int inspected, int checked, int failed, const QDateTime& checkedAt)
{
    InstalledAppUpdateScanResult result;
    result.inspectedApplicationCount = inspected;
    result.checkedSourceCount = checked;
    result.failedSourceCount = failed;
    result.checkedAt = checkedAt;
    return result;
}

TEST(UpdatesPageTexts, TheCheckingViewCountsAppsAndNeverShowsAFractionBeforeTheFirstReport)
{
    // An empty progress stands for a scan that has not reported yet. An empty fraction means there
    // is nothing to draw, while 0.0 is a known figure at the start of the bar.
    struct Case {
        std::optional<InstalledAppUpdateScanProgress> progress;
        const char* detail;
        std::optional<double> fraction;
    };
    // 17 of 42 is about 0.405. Totals of 0 and -2 expect 0.0, where a bare division would give
    // not-a-number and -1.5; the sentence still prints the total as it came. 9 of 4 would be 2.25
    // and is held at 1.0.
    const Case cases[] = {
        {std::nullopt, "reading installed versions and update sources", std::nullopt},
        {InstalledAppUpdateScanProgress{17, 42}, "of 42 apps checked for updates", 17.0 / 42.0},
        {InstalledAppUpdateScanProgress{0, 1}, "of 1 app checked for updates", 0.0},
        {InstalledAppUpdateScanProgress{0, 0}, "of 0 apps checked for updates", 0.0},
        {InstalledAppUpdateScanProgress{3, -2}, "of -2 apps checked for updates", 0.0},
        // A report beyond its total never fills the bar past its end.
        {InstalledAppUpdateScanProgress{9, 4}, "of 4 apps checked for updates", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        EXPECT_EQ(updates_page::checkingDetail(c.progress), QString::fromUtf8(c.detail));
        const std::optional<double> fraction = updates_page::checkingFraction(c.progress);
        // This must stop the test on a mismatch, because the comparison below reads both optionals
        // after testing just one of them.
        ASSERT_EQ(fraction.has_value(), c.fraction.has_value());
        if (fraction) {
            EXPECT_DOUBLE_EQ(*fraction, *c.fraction);
        }
    }
    // 17 / 42 is 0.40476, so this pins the figure as a number written by hand, apart from the
    // division in the table.
    EXPECT_NEAR(*updates_page::checkingFraction(InstalledAppUpdateScanProgress{17, 42}), 0.405, 0.001);
}

TEST(UpdatesPageTexts, TheHeaderAndTheAllClearPanelCountAppsAndSources)
{
    // Without a result there is no count or age to word, so the header falls back to a general
    // sentence although the current time is passed in.
    EXPECT_EQ(updates_page::headerSubtitle(std::nullopt, fixedNow),
              QStringLiteral("Newer versions of the apps you already have"));
    EXPECT_EQ(updates_page::allClearMessage(std::nullopt), QStringLiteral("No update results are available."));
    EXPECT_FALSE(updates_page::sourcesTold(std::nullopt)) << "without a result the page cannot know";
    struct Case {
        InstalledAppUpdateScanResult result;
        const char* subtitle;
        const char* allClear;
        bool told; // some source answered and was read
    };
    // The age goes from "now" through "yesterday" to "3 days ago". With 0 sources the panel
    // changes to another sentence, which has its own singular: "The 1 installed app names" against
    // "None of the 4 installed apps names".
    const Case cases[] = {
        {countedResult(57, 12, 0, fixedNow.addDays(-3)), "Checked 57 apps \u00B7 3 days ago",
         "Checked 12 update sources across 57 installed apps.", true},
        // "apps" stays plural; one source is singular.
        {countedResult(1, 1, 0, fixedNow), "Checked 1 app \u00B7 now",
         "Checked 1 update source across 1 installed app.", true},
        // No source to ask: nothing told whether an app is up to date.
        {countedResult(4, 0, 0, fixedNow.addDays(-1)), "Checked 4 apps \u00B7 yesterday",
         "None of the 4 installed apps names an update source to check.", false},
        {countedResult(1, 0, 0, fixedNow), "Checked 1 app \u00B7 now",
         "The 1 installed app names no update source to check.", false},
        // Every feed read but one: the panel says the one that failed.
        {countedResult(4, 3, 1, fixedNow), "Checked 4 apps \u00B7 now",
         "Checked 3 update sources across 4 installed apps. 1 update source couldn\u2019t be reached, so a few "
         "apps may be missing.",
         true},
        {countedResult(4, 1, 3, fixedNow), "Checked 4 apps \u00B7 now",
         "Checked 1 update source across 4 installed apps. 3 update sources couldn\u2019t be reached, so a few "
         "apps may be missing.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allClear);
        EXPECT_EQ(updates_page::headerSubtitle(c.result, fixedNow), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(updates_page::allClearMessage(c.result), QString::fromUtf8(c.allClear));
        EXPECT_EQ(updates_page::sourcesTold(c.result), c.told);
        // Headline and accent come as two pieces without a space between them, so one is added
        // here. The choice between the two sentences must agree with sourcesTold, or the panel
        // would claim that apps are up to date when no source could tell.
        EXPECT_EQ(updates_page::allClearHeadline(c.result) + QLatin1Char(' ') + updates_page::allClearAccent(c.result),
                  c.told ? QStringLiteral("Every app is up to date.") : QStringLiteral("No update source could tell."));
    }
}

// The start page's tag says "never checked" only until a check ran, here or in Smart Scan.
TEST(UpdatesPageTexts, TheStartTagSaysWhenTheAppsWereLastChecked)
{
    // A missing time is the one case here that reads "never checked"; the other two carry a time
    // and word its age.
    EXPECT_EQ(updates_page::idleTag(std::nullopt, fixedNow), QStringLiteral("never checked"));
    // 60 seconds are worded as "1 minute", in the singular.
    EXPECT_EQ(updates_page::idleTag(fixedNow.addSecs(-60), fixedNow), QStringLiteral("checked 1 minute ago"));
    EXPECT_EQ(updates_page::idleTag(fixedNow.addDays(-1), fixedNow), QStringLiteral("checked yesterday"));
}

TEST(UpdatesPageTexts, TheUnreachableLineShowsOnlyForFailedSources)
{
    // The empty string means there is nothing to say, so a caller can use emptiness to hide the
    // line.
    EXPECT_TRUE(updates_page::unreachableSourcesLine(0).isEmpty());
    EXPECT_EQ(updates_page::unreachableSourcesLine(1),
              QStringLiteral("1 update source couldn\u2019t be reached, so a few apps may be missing."));
    EXPECT_EQ(updates_page::unreachableSourcesLine(3),
              QStringLiteral("3 update sources couldn\u2019t be reached, so a few apps may be missing."));
    // A feed that answered with what could not be read was reached.
    EXPECT_EQ(updates_page::unreachableSourcesLine(1, 1),
              QStringLiteral("1 update source answered but couldn\u2019t be read, so a few apps may be missing."));
    // The second number is a part of the first and is not added to it: 3 failed sources with 1
    // unreadable leave 3 - 1 = 2 that were not reached. With 1 and 1, as above, none are left and
    // the first half of the sentence drops out.
    EXPECT_EQ(updates_page::unreachableSourcesLine(3, 1),
              QStringLiteral("2 update sources couldn\u2019t be reached and 1 answered but couldn\u2019t be read, so a "
                             "few apps may be missing."));
}

TEST(UpdatesPageTexts, TheBannerAndItsConfirmationSayWhereEachUpdateGoes)
{
    // The two counts say how many updates go through the App Store and how many through an app's
    // own updater. The size is the total download in bytes, with 0 for nothing to show.
    struct Case {
        int appStore;
        int own;
        qint64 size;
        const char* lead;
        const char* detail;
        const char* button;
        const char* title;
        const char* message;
    };
    // Units are decimal: 1'500'000'000 bytes read as 1.5 GB and 300'000'000 as 300 MB. A size of 0
    // drops the download part together with its dot. The message has a sentence for each route in
    // use, and the warning about quitting comes with the own updaters, so the first row lacks it.
    const Case cases[] = {
        {1, 0, 0, "1 app has ", "1 through the App Store", "Update", "Open this update?",
         "The App Store opens on its Updates page for 1 app. Your settings and files stay as they are."},
        {0, 1, 1'500'000'000, "1 app has ", "1 through the app\u2019s own updater \u00B7 1.5 GB to download", "Update",
         "Open this update?",
         "1 app opens and shows its own update window. Running apps may ask to quit first. Your settings and "
         "files stay as they are."},
        {1, 1, 0, "2 apps have ", "1 through the App Store, 1 through the app\u2019s own updater", "Update all 2",
         "Update all 2 apps?",
         "The App Store opens on its Updates page for 1 app. 1 app opens and shows its own update window. Running "
         "apps may ask to quit first. Your settings and files stay as they are."},
        {2, 3, 300'000'000, "5 apps have ",
         "2 through the App Store, 3 through the app\u2019s own updater \u00B7 300 MB to download", "Update all 5",
         "Update all 5 apps?",
         "The App Store opens on its Updates page for 2 apps. 3 apps open and show its own update window. Running "
         "apps may ask to quit first. Your settings and files stay as they are."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Title, lead and button count both routes together: 2 + 3 gives "Update all 5". A total
        // of 1 switches to "Update" and "Open this update?".
        const int count = c.appStore + c.own;
        EXPECT_EQ(updates_page::bannerTitleLead(count), QString::fromUtf8(c.lead));
        EXPECT_EQ(updates_page::bannerDetail(c.appStore, c.own, c.size), QString::fromUtf8(c.detail));
        EXPECT_EQ(updates_page::updateAllButtonTitle(count), QString::fromUtf8(c.button));
        EXPECT_EQ(updates_page::confirmationTitle(count), QString::fromUtf8(c.title));
        EXPECT_EQ(updates_page::confirmationMessage(c.appStore, c.own), QString::fromUtf8(c.message));
    }
    // The lead ends in a space, so the two pieces join without a separator. Trimming the lead
    // would run the words together.
    EXPECT_EQ(updates_page::bannerTitleLead(3) + updates_page::bannerTitleAccent(),
              QStringLiteral("3 apps have something new"));
    EXPECT_EQ(updates_page::handOffMessage(1),
              QStringLiteral("Opened 1 update. If an app doesn\u2019t show its update window, choose Check for "
                             "Updates in its menu."));
    // Zero takes the plural, as the counts above one do.
    EXPECT_EQ(updates_page::handOffMessage(0),
              QStringLiteral("Opened 0 updates. If an app doesn\u2019t show its update window, choose Check for "
                             "Updates in its menu."));
}

TEST(UpdatesPageTexts, OnlyTheFirstOfTheLargestDownloadsFromOneGigabyteGetsTheNote)
{
    using Sized = QList<InstalledAppUpdateCandidate>;
    // The winner is the candidate's ID, which here equals its bundle path. No value means that no
    // card carries the note.
    struct Case {
        const char* label;
        Sized candidates;
        std::optional<QString> winner;
    };
    // The limit is inclusive: 999'999'999 bytes get no note and 1'000'000'000 do. Of B and C,
    // equal at 3 GB, the earlier one in the list wins. In the last row A passes the limit at 2 GB
    // but gives way to C at 4 GB, and the unknown size between them is passed over.
    const Case cases[] = {
        {"none", {}, std::nullopt},
        {"just below",
         {sizedCandidate(QStringLiteral("A"), 999'999'999), sizedCandidate(QStringLiteral("B"), std::nullopt)},
         std::nullopt},
        {"at the threshold",
         {sizedCandidate(QStringLiteral("A"), 1'000'000'000)},
         QStringLiteral("/Applications/A.app")},
        {"equal sizes",
         {sizedCandidate(QStringLiteral("A"), 10), sizedCandidate(QStringLiteral("B"), 3'000'000'000),
          sizedCandidate(QStringLiteral("C"), 3'000'000'000)},
         QStringLiteral("/Applications/B.app")},
        {"largest later",
         {sizedCandidate(QStringLiteral("A"), 2'000'000'000), sizedCandidate(QStringLiteral("B"), std::nullopt),
          sizedCandidate(QStringLiteral("C"), 4'000'000'000)},
         QStringLiteral("/Applications/C.app")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(updates_page::bigDownloadCandidateID(c.candidates), c.winner);
    }
    // The hyphen is U+2011, which does not allow a line break, so a plain hyphen would fail this
    // comparison.
    EXPECT_EQ(updates_page::bigDownloadNote(), QStringLiteral("big one, use Wi\u2011Fi"));
}

TEST(UpdatesPageTexts, TheCardNamesItsSourceVersionsSizeAndHandOff)
{
    // Without a usage text the separating dot goes too, so the line does not end in a dangling
    // mark.
    EXPECT_EQ(updates_page::sourceLine(Source::appStore, std::nullopt), QStringLiteral("App Store"));
    EXPECT_EQ(updates_page::sourceLine(Source::vivuvar, std::nullopt), QStringLiteral("Own updater"));
    EXPECT_EQ(updates_page::sourceLine(Source::appStore, QStringLiteral("used this week")),
              QStringLiteral("App Store \u00B7 used this week"));
    EXPECT_EQ(updates_page::sourceLine(Source::vivuvar, QStringLiteral("opened in Mar")),
              QStringLiteral("Own updater \u00B7 opened in Mar"));

    // A missing, an empty and a blank version all read "Unknown", so the card does not show a gap
    // where the version belongs.
    EXPECT_EQ(updates_page::installedVersionText(std::nullopt), QStringLiteral("Unknown"));
    EXPECT_EQ(updates_page::installedVersionText(QString()), QStringLiteral("Unknown"));
    EXPECT_EQ(updates_page::installedVersionText(QStringLiteral(" ")), QStringLiteral("Unknown"));
    EXPECT_EQ(updates_page::installedVersionText(QStringLiteral("1.2.3")), QStringLiteral("1.2.3"));

    // An unknown size gives no text, while a known size of 0 is spelled out as "Zero KB". Treating
    // 0 as missing would break the last check.
    EXPECT_TRUE(updates_page::downloadSizeText(std::nullopt).isEmpty());
    EXPECT_EQ(updates_page::downloadSizeText(1'500'000'000), QStringLiteral("1.5 GB"));
    EXPECT_EQ(updates_page::downloadSizeText(0), QStringLiteral("Zero KB"));

    // The own updater has a title but no symbol, and its help text names the app. The App Store
    // has a symbol, and its help text stays the same whatever name is passed.
    EXPECT_EQ(updates_page::handOffTitle(Source::vivuvar), QStringLiteral("Open updater"));
    EXPECT_TRUE(updates_page::handOffSymbol(Source::vivuvar).isEmpty());
    EXPECT_EQ(updates_page::handOffHelp(Source::vivuvar, QStringLiteral("Sketchpad")),
              QStringLiteral("Open Sketchpad so its updater can install the new version"));
    EXPECT_EQ(updates_page::handOffTitle(Source::appStore), QStringLiteral("App Store"));
    EXPECT_EQ(updates_page::handOffSymbol(Source::appStore), QStringLiteral("arrow.up.forward.app"));
    EXPECT_EQ(updates_page::handOffHelp(Source::appStore, QStringLiteral("Sketchpad")),
              QStringLiteral("Update in the App Store"));
}

TEST(UpdatesPageTexts, TheNotesSummaryKeepsTwoLinesWithoutTheirBulletsAndThePopoverKeepsTheNotes)
{
    // Empty notes give this sentence in both the summary and the popover. Notes made of decoration
    // alone give it in the summary, while the popover shows them as they are.
    const QString none = QStringLiteral("No release notes were published for this version.");
    struct Case {
        const char* label;
        QString notes;
        QString summary;
        QString popover;
    };
    // Four lines, one of them empty. The empty line and the leading marks go, the first two lines
    // left are joined by a space, and "New icon" is the third and is left out.
    const QString bulleted = QStringLiteral("\u2022 Faster sync\n\n- Fixed a crash\n* New icon");
    // Once bullets, dashes, asterisks, spaces and tabs are trimmed, no line has any text. The last
    // line, "--", needs more than one mark removed.
    const QString decorationOnly = QStringLiteral("\u2022\n - \n\n*\t\n--");
    // The tag has to come back unchanged from both functions, which neither strip nor escape it.
    const QString markup = QStringLiteral("<img src=https://example.com/x.png>new");
    // In the row of line ends, "a-b" and "c" are the first two lines, so the summary is "a-b c".
    // The popover column repeats the notes with their outer spaces and line ends, apart from the
    // empty case.
    const Case cases[] = {
        {"bullets", bulleted, QStringLiteral("Faster sync Fixed a crash"), bulleted},
        {"decoration only", decorationOnly, none, decorationOnly},
        {"empty", QString(), none, none},
        {"one line", QStringLiteral("  Just one  "), QStringLiteral("Just one"), QStringLiteral("  Just one  ")},
        // Every kind of line end splits; a dash inside a line stays.
        {"line ends", QStringLiteral("a-b\r\nc\u2028d\u2029e\u0085f\u000Bg\u000Ch\ri"), QStringLiteral("a-b c"),
         QStringLiteral("a-b\r\nc\u2028d\u2029e\u0085f\u000Bg\u000Ch\ri")},
        {"line separators only", QStringLiteral("\u2029x\u000By"), QStringLiteral("x y"),
         QStringLiteral("\u2029x\u000By")},
        // Other white space is kept: only the listed characters are trimmed.
        {"no-break space", QStringLiteral("\u00A0kept\u00A0"), QStringLiteral("\u00A0kept\u00A0"),
         QStringLiteral("\u00A0kept\u00A0")},
        {"markup", markup, markup, markup},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(updates_page::notesSummary(c.notes), c.summary);
        EXPECT_EQ(updates_page::notesText(c.notes), c.popover);
    }
    EXPECT_EQ(updates_page::notesTitle(QStringLiteral("2.0")), QStringLiteral("What\u2019s new in 2.0"));
    // A fixed locale keeps the month name and the order of the date the same on every machine.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(updates_page::releasedText(fixedNow, QTimeZone::utc(), english), QStringLiteral("Released June 1, 2025"));
    // Late on the last day of May in UTC is already June in a zone to the east.
    const QDateTime lateMay(QDate(2025, 5, 31), QTime(23, 30), Qt::UTC);
    // Berlin is two hours ahead of UTC in summer, so 23:30 on May 31 becomes 01:30 on June 1.
    // Formatting the time in UTC would name May 31 instead.
    EXPECT_EQ(updates_page::releasedText(lateMay, QTimeZone("Europe/Berlin"), english),
              QStringLiteral("Released June 1, 2025"));
    EXPECT_TRUE(updates_page::releasedText(std::nullopt, QTimeZone::utc(), english).isEmpty());
}

TEST(UpdatesPageTexts, TheFolderSaysItsPhaseAndAnyTagEvenAnEmptyOne)
{
    using Phase = updates_page::SpinningArrowsPhase;
    struct Case {
        Phase phase;
        std::optional<QString> tag;
        const char* label;
    };
    // The tag is added while idle and ignored in the other two phases. What counts is that a tag
    // is present and not that it has text, so an empty one still leaves the comma and space.
    const Case cases[] = {
        {Phase::idle, std::nullopt, "Updates folder"},
        {Phase::idle, QStringLiteral("never checked"), "Updates folder, never checked"},
        {Phase::idle, QString(), "Updates folder, "},
        {Phase::checking, QStringLiteral("never checked"), "Checking for updates"},
        {Phase::upToDate, QStringLiteral("never checked"), "Every app is up to date"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(updates_page::spinningArrowsFolderLabel(c.phase, c.tag), QString::fromUtf8(c.label));
    }
}

} // namespace
} // namespace corvane
