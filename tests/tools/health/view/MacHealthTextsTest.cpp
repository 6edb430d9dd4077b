/*
 * Checks the functions that word the Mac Health page, without building a page or a model. The
 * tests call them with plain values and compare the returned text, pieces, pill, link or count,
 * often by walking a table of cases. The current time, the home folder and the time zone are
 * passed in where a text depends on them, so the results do not vary with the machine. The tests
 * share no changing state and can run in any order.
 */
#include "tools/health/view/MacHealthTexts.h"

#include "support/TestConstants.h"
#include "tools/performance/PerformanceSnapshot.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Style = MacHealthSentencePiece::Style;

// Without a path the finding gets a fixed one, since only the tests of the folder text care where
// it lies. Without a date it has no age to tell.
StartupFinding healthTextFinding(StartupFinding::Signature signature, const QString& plistPath = {},
                                 std::optional<QDateTime> addedAt = std::nullopt)
{
    StartupFinding finding;
    finding.record.plistURL =
        QUrl::fromLocalFile(plistPath.isEmpty() ? QStringLiteral("/Library/LaunchAgents/a.plist") : plistPath);
    finding.record.displayName = QStringLiteral("Item");
    finding.signature = std::move(signature);
    finding.addedAt = addedAt;
    return finding;
}

// Serves the kinds without a signer too, such as unsigned_ and missingProgram; the name then stays
// empty.
StartupFinding::Signature healthTextSigned(StartupFinding::Signature::Kind kind, const QString& name = {})
{
    return {kind, name};
}

// For cases where only the wording matters. Comparing the lists themselves also compares the
// styles and the places where the text is split.
QString joined(const QList<MacHealthSentencePiece>& pieces)
{
    QString text;
    for (const MacHealthSentencePiece& piece : pieces)
        text += piece.text;
    return text;
}

TEST(MacHealthTextsTest, TheSentenceCountsWhatNeedsTheUserWithGoodInTheSerif)
{
    // The first argument tells whether there is a result at all, the second how many things need
    // the user.
    EXPECT_EQ(macHealthSummaryPieces(false, 0),
              (QList<MacHealthSentencePiece>{{QStringLiteral("Checking your Mac…"), Style::muted}}));
    // No result yet wins over any count.
    EXPECT_EQ(joined(macHealthSummaryPieces(false, 3)), QStringLiteral("Checking your Mac…"));
    // The full stop is a piece of its own, so that only the word "good" takes the serif. It has
    // the style of the sentence around it: plain here, muted when something needs the user.
    EXPECT_EQ(macHealthSummaryPieces(true, 0),
              (QList<MacHealthSentencePiece>{{QStringLiteral("Everything looks "), Style::plain},
                                             {QStringLiteral("good"), Style::serif},
                                             {QStringLiteral("."), Style::plain}}));
    // The number and its noun form one attention piece. For 1 both noun and verb are singular, "1
    // thing" with "needs", against "3 things" with "need" below.
    EXPECT_EQ(macHealthSummaryPieces(true, 1),
              (QList<MacHealthSentencePiece>{{QStringLiteral("1 thing"), Style::attention},
                                             {QStringLiteral(" needs you. "), Style::plain},
                                             {QStringLiteral("Everything else looks "), Style::muted},
                                             {QStringLiteral("good"), Style::serif},
                                             {QStringLiteral("."), Style::muted}}));
    EXPECT_EQ(joined(macHealthSummaryPieces(true, 3)),
              QStringLiteral("3 things need you. Everything else looks good."));
}

TEST(MacHealthTextsTest, PillsAndCounts)
{
    struct Case {
        int count;
        const char* noun;
        MacHealthPill pill;
    };
    // The noun is used only when there is something to count: 0 with "to fix" says "All good", and
    // that is the one pill here marked good.
    const Case pills[] = {
        {0, "to fix", {QStringLiteral("All good"), true}},
        {1, "to fix", {QStringLiteral("1 to fix"), false}},
        {1, "to look at", {QStringLiteral("1 to look at"), false}},
        {2, "to fix", {QStringLiteral("2 to fix"), false}},
    };
    for (const Case& c : pills)
        EXPECT_EQ(macHealthCountPill(c.count, QString::fromLatin1(c.noun)), c.pill) << c.count << c.noun;

    // Without helpers the text is empty, so there is no line about 0 helpers.
    EXPECT_EQ(macHealthStartupCountText(0), QString());
    // The helpers the Startup Items page counts beside its login items; the verb stays plural for one.
    EXPECT_EQ(macHealthStartupCountText(1), QStringLiteral("1 helper starts with your Mac"));
    EXPECT_EQ(macHealthStartupCountText(3), QStringLiteral("3 helpers start with your Mac"));
    // The second count, the unread items, may be left out and is then taken as none.
    EXPECT_EQ(macHealthSettledCountText(1), QStringLiteral("1 signed item"));
    EXPECT_EQ(macHealthSettledCountText(4), QStringLiteral("4 signed items"));
    EXPECT_EQ(macHealthSettledCountText(4, 3), QStringLiteral("4 signed items, 3 unread"));
    // With nothing signed the word "signed" goes away and the unread ones are counted as plain
    // items: 0 and 7 give "7 items", not "0 signed items, 7 unread".
    EXPECT_EQ(macHealthSettledCountText(0, 1), QStringLiteral("1 item"));
    EXPECT_EQ(macHealthSettledCountText(0, 7), QStringLiteral("7 items"));

    // Something to fix comes before what is unread: 1 to fix with the other 5 of 6 unread still
    // says "1 to fix". With nothing to fix, 6 unread of 6 is "Couldn’t read" and 2 of 6 is "2
    // unread". Only with neither is the pill good.
    const struct {
        int fix, unread, checks;
        MacHealthPill pill;
    } securityPills[] = {
        {0, 0, 6, {QStringLiteral("All good"), true}},
        {0, 6, 6, {QStringLiteral("Couldn’t read"), false}},
        {0, 2, 6, {QStringLiteral("2 unread"), false}},
        {1, 5, 6, {QStringLiteral("1 to fix"), false}},
    };
    for (const auto& c : securityPills)
        EXPECT_EQ(macHealthSecurityPill(c.fix, c.unread, c.checks), c.pill) << c.fix << c.unread;
}

TEST(MacHealthTextsTest, TheSignerListNamesDistinctSignersInOrderAndNeverUnknown)
{
    using Kind = StartupFinding::Signature::Kind;
    // Makes one finding for each name, in order and with repeats, so that a case can be written as
    // a plain list of signers.
    const auto developers = [](QStringList names) {
        QList<StartupFinding> findings;
        for (const QString& name : names)
            findings.append(healthTextFinding(StartupFinding::Signature::developer(name)));
        return findings;
    };
    struct Case {
        const char* what;
        QList<StartupFinding> settled;
        QString list;
    };
    // Repeats are dropped before the limit of four names applies: A, B, A, C, D are five findings
    // but four signers, so all are named, while a fifth signer is only counted as "1 more".
    // Unknown signatures are left out, and so is a developer called Unknown. An empty list gives
    // an empty text, but a list of unknown signatures gives the sentence about them.
    const Case cases[] = {
        {"Apple twice, a developer, an unknown signature",
         {healthTextFinding(healthTextSigned(Kind::apple)), healthTextFinding(healthTextSigned(Kind::apple)),
          healthTextFinding(StartupFinding::Signature::developer(QStringLiteral("Acme Ltd"))),
          healthTextFinding(healthTextSigned(Kind::unknown))},
         QStringLiteral("Apple, Acme Ltd")},
        {"only unknown signatures",
         {healthTextFinding(healthTextSigned(Kind::unknown)), healthTextFinding(healthTextSigned(Kind::unknown))},
         QStringLiteral("Their signatures couldn’t be read.")},
        {"a developer named Unknown", developers({QStringLiteral("Unknown"), QStringLiteral("Acme")}),
         QStringLiteral("Acme")},
        {"exactly four", developers({"A", "B", "A", "C", "D"}), QStringLiteral("A, B, C, D")},
        {"five", developers({"A", "B", "C", "D", "E"}), QStringLiteral("A, B, C, D and 1 more")},
        {"six", developers({"A", "B", "C", "D", "E", "F"}), QStringLiteral("A, B, C, D and 2 more")},
        {"none", {}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(macHealthSignerList(c.settled), c.list) << c.what;
}

TEST(MacHealthTextsTest, AStartupRowsDetailLineNamesTheVerdictTheAgeAndTheFolder)
{
    using Kind = StartupFinding::Signature::Kind;
    const QString home = QStringLiteral("/Users/ann");
    const QDateTime now = test::fixedNow;
    struct Case {
        const char* what;
        StartupFinding finding;
        QString lead;
        QString folder;
    };
    // The last case guards the shortening to ~. Its path begins with the same characters as the
    // home, but a letter follows where a slash would have to be, so the folder stays written in
    // full. An age appears only when the finding has a date: three days before now becomes "added
    // 3 days ago".
    const Case cases[] = {
        {"unsigned in the home's agents, no date",
         healthTextFinding(healthTextSigned(Kind::unsigned_), home + "/Library/LaunchAgents/x.plist"),
         QStringLiteral("Not signed · "), QStringLiteral("~/Library/LaunchAgents")},
        {"missing program, added three days ago",
         healthTextFinding(healthTextSigned(Kind::missingProgram), "/Library/LaunchDaemons/y.plist", now.addDays(-3)),
         QStringLiteral("Program is missing · added 3 days ago · "), QStringLiteral("/Library/LaunchDaemons")},
        {"another user whose name begins like the home's",
         healthTextFinding(healthTextSigned(Kind::unsigned_), "/Users/anna/Library/LaunchAgents/z.plist"),
         QStringLiteral("Not signed · "), QStringLiteral("/Users/anna/Library/LaunchAgents")},
    };
    for (const Case& c : cases) {
        // The lead closes with its separator, ready for the folder to follow, and the folder is
        // the directory of the plist without the file name.
        const MacHealthStartupDetail detail = macHealthStartupDetail(c.finding, now, home);
        EXPECT_EQ(detail.lead, c.lead) << c.what;
        EXPECT_EQ(detail.folder, c.folder) << c.what;
    }
}

TEST(MacHealthTextsTest, SecurityRowsOfferTheirSettingsPaneAndSpeakTheirState)
{
    struct Case {
        SecurityCheckKind kind;
        // Empty when the row has no button to offer, as for systemIntegrity.
        std::optional<MacHealthSettingsLink> link;
    };
    // Shared by two kinds, xprotect and macOSUpdates, which lead to the same pane.
    const QUrl update(QStringLiteral("x-apple.systempreferences:com.apple.Software-Update-Settings.extension"));
    const Case cases[] = {
        {SecurityCheckKind::firewall,
         MacHealthSettingsLink{
             QStringLiteral("Turn on"),
             QUrl(QStringLiteral("x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall"))}},
        {SecurityCheckKind::fileVault,
         MacHealthSettingsLink{
             QStringLiteral("Turn on"),
             QUrl(QStringLiteral("x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?FileVault"))}},
        {SecurityCheckKind::gatekeeper,
         MacHealthSettingsLink{
             QStringLiteral("Turn on"),
             QUrl(QStringLiteral("x-apple.systempreferences:com.apple.settings.PrivacySecurity.extension?Security"))}},
        {SecurityCheckKind::systemIntegrity, std::nullopt},
        {SecurityCheckKind::xprotect, MacHealthSettingsLink{QStringLiteral("Update"), update}},
        {SecurityCheckKind::macOSUpdates, MacHealthSettingsLink{QStringLiteral("Update"), update}},
    };
    // The name of the kind goes into the failure message as a std::string, which the stream can
    // print.
    for (const Case& c : cases)
        EXPECT_EQ(macHealthSettingsLink(c.kind), c.link) << toString(c.kind).toStdString();

    // Checking has a label of its own, so a row still being read is not mistaken for one whose
    // state is unknown.
    EXPECT_EQ(macHealthStateBadgeLabel(HealthCheckState::checking), QStringLiteral("Checking"));
    EXPECT_EQ(macHealthStateBadgeLabel(HealthCheckState::good), QStringLiteral("Good"));
    EXPECT_EQ(macHealthStateBadgeLabel(HealthCheckState::needsFix), QStringLiteral("Needs fixing"));
    EXPECT_EQ(macHealthStateBadgeLabel(HealthCheckState::unknown), QStringLiteral("Unknown"));
}

TEST(MacHealthTextsTest, ThePerformanceCardsFigures)
{
    // The second value of a pill tells whether it counts as good: true for excellent and good,
    // false for limited and stressed.
    EXPECT_EQ(macHealthPerformancePill(PerformanceHealth::excellent),
              (MacHealthPill{QStringLiteral("Excellent"), true}));
    EXPECT_EQ(macHealthPerformancePill(PerformanceHealth::good), (MacHealthPill{QStringLiteral("Good"), true}));
    EXPECT_EQ(macHealthPerformancePill(PerformanceHealth::limited), (MacHealthPill{QStringLiteral("Limited"), false}));
    EXPECT_EQ(macHealthPerformancePill(PerformanceHealth::stressed),
              (MacHealthPill{QStringLiteral("Stressed"), false}));

    struct CPU {
        double percent;
        const char* text;
    };
    // Halves go up, even where rounding to the nearest even number would go down: 12.5 gives 13,
    // not 12, and 0.5 gives 1, not 0. Just below the half, 12.49 stays at 12. A load of 99.5
    // already reads 100%.
    const CPU cpus[] = {{12.5, "13%"}, {12.49, "12%"}, {0, "0%"}, {99.5, "100%"}, {0.5, "1%"}};
    for (const CPU& c : cpus)
        EXPECT_EQ(macHealthCPUText(c.percent), QString::fromLatin1(c.text)) << c.percent;

    EXPECT_EQ(macHealthMemoryPressureWord(MemoryPressureLevel::normal), QStringLiteral("Normal"));
    EXPECT_EQ(macHealthMemoryPressureWord(MemoryPressureLevel::warning), QStringLiteral("Raised"));
    EXPECT_EQ(macHealthMemoryPressureWord(MemoryPressureLevel::critical), QStringLiteral("High"));

    PerformanceSnapshot snapshot;
    // A snapshot without apps has no top app, so the line is empty.
    EXPECT_EQ(macHealthTopAppLine(snapshot), QString());
    // Sets only the two fields the line is made of; the others keep their defaults.
    const auto app = [](const char* name, qint64 bytes) {
        PerformanceAppObservation observation;
        observation.name = QString::fromLatin1(name);
        observation.residentBytes = bytes;
        return observation;
    };
    // Two apps share the largest memory: the one listed first is named.
    snapshot.applications = {app("Mail", 1024), app("Safari", 2 * 1024 * 1024 * 1024LL),
                             app("Notes", 2 * 1024 * 1024 * 1024LL)};
    // Mail comes first in the list but uses least, so the memory decides before the order does.
    // The two large apps have 2 × 1024 × 1024 × 1024 = 2,147,483,648 bytes, one more than a 32-bit
    // int can hold; the LL on the last factor makes that final multiplication 64 bits wide.
    EXPECT_EQ(macHealthTopAppLine(snapshot), QStringLiteral("Safari uses the most · 2 GB"));
}

TEST(MacHealthTextsTest, TheTuneUpCardsTexts)
{
    const QTimeZone utc = QTimeZone::utc();
    const QDateTime now = test::fixedNow;
    // An absent date means that no tune-up has run. The zone is passed along because the calendar
    // day a moment falls on, and with it a word like "yesterday", depends on it.
    EXPECT_EQ(macHealthLastTuneUpText(std::nullopt, now, utc), QStringLiteral("never run"));
    EXPECT_EQ(macHealthLastTuneUpText(now.addDays(-1), now, utc), QStringLiteral("last run yesterday"));
    // Without a running fix the card says what a tune-up does. Given the title of a fix, it names
    // that one instead.
    EXPECT_EQ(
        macHealthTuneUpStatusText(std::nullopt),
        QStringLiteral("Restart stuck parts of macOS and rebuild the “Open With” list, Quick Look previews and more."));
    EXPECT_EQ(macHealthTuneUpStatusText(QStringLiteral("Rebuild the Dock")),
              QStringLiteral("Running: Rebuild the Dock…"));
}

TEST(MacHealthTextsTest, TheChecklistsKeysNotesAndSpokenDescriptions)
{
    struct Case {
        ChecklistPhase phase;
        int needsYou;
        const char* key;
        const char* spoken;
        const char* note;
    };
    // The count matters only once a check is done: checking with 2 puts no number into any of the
    // three texts. When done, the key carries the count, so a change from 1 to 3 also changes the
    // key. The note stays empty until then.
    const Case cases[] = {
        {ChecklistPhase::idle, 0, "idle", "Mac Health checklist", ""},
        {ChecklistPhase::checking, 2, "checking", "Checking your Mac", ""},
        {ChecklistPhase::done, 0, "done-0", "Everything looks good", "all good"},
        {ChecklistPhase::done, 1, "done-1", "1 thing needs you", "1 thing needs you"},
        {ChecklistPhase::done, 3, "done-3", "3 things need you", "3 things need you"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checklistPhaseKey(c.phase, c.needsYou), QString::fromLatin1(c.key));
        // How much was read is left out in this call and the next, and the texts are then those of
        // a full reading.
        EXPECT_EQ(checklistSpokenLabel(c.phase, c.needsYou), QString::fromLatin1(c.spoken)) << c.key;
        EXPECT_EQ(checklistNoteText(c.phase, c.needsYou), QString::fromLatin1(c.note)) << c.key;
    }
}

// The picture ticks a row only for what was read and found fine.
TEST(MacHealthTextsTest, TheChecklistTicksOnlyWhatWasRead)
{
    using Extent = MacHealthReadingExtent;
    struct Case {
        int needsYou;
        Extent extent;
        int readFine;
        int readings;
        int ticks;
    };
    // Fully read, nothing to do gives 4 ticks and 2 things to do give 3. Nothing read gives none.
    // For a part the numbers fit four times the share read as fine, rounded down: 4 × 5 / 7 = 2.86
    // gives 2, and 4 × 8 / 9 = 3.56 gives 3. One fine reading of 9 would come to 0 that way but
    // still earns a tick, while none fine earns none. A total of 0 must give 0 ticks and not lead
    // to a division by zero.
    const Case cases[] = {
        {0, Extent::everything, 7, 7, 4}, {2, Extent::everything, 5, 7, 3}, {0, Extent::nothing, 0, 9, 0},
        {1, Extent::nothing, 0, 9, 0},    {0, Extent::part, 5, 7, 2},       {0, Extent::part, 8, 9, 3},
        {1, Extent::part, 1, 9, 1},       {1, Extent::part, 0, 9, 0},       {0, Extent::part, 3, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checklistTickCount(c.needsYou, c.extent, c.readFine, c.readings), c.ticks)
            << c.needsYou << " " << int(c.extent) << " " << c.readFine << "/" << c.readings;
    }
    // With a part read the note claims nothing about the rest.
    EXPECT_EQ(checklistNoteText(ChecklistPhase::done, 0, Extent::part), QStringLiteral("nothing needs you"));
    // The spoken label goes further than the short note and says that some things were left
    // unchecked.
    EXPECT_EQ(checklistSpokenLabel(ChecklistPhase::done, 0, Extent::part),
              QStringLiteral("Nothing needs you; some things couldn’t be checked"));
    // With something to do the note is the same as after a full reading, since the count itself
    // claims nothing about the rest.
    EXPECT_EQ(checklistNoteText(ChecklistPhase::done, 2, Extent::part), QStringLiteral("2 things need you"));
}

} // namespace
} // namespace corvane
