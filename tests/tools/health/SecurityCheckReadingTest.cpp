/*
 * Checks the judging half of the security checkup: text or property list values go in, and a
 * SecurityCheck with a kind, a state and a sentence comes out. No tool is started and no file is
 * read here, since the inputs are built inside the tests and the clock is a fixed moment. The
 * tests go from the kinds and the tools to run, through what the tools print, to the XProtect and
 * software update values. Expected checks are compared whole, so a changed word in a sentence
 * fails just as a changed state does.
 */
#include "tools/health/MacOSUpdateReading.h"
#include "tools/health/SecurityToolReading.h"
#include "tools/health/XProtectFreshness.h"

#include "SecurityCheckPrinting.h"

#include <QVariantList>

#include <gtest/gtest.h>

namespace corvane {

namespace {

// The sentence expected with each unknown state in this file. Its apostrophe is the typographic
// one, so a straight apostrophe in the code under test would fail the comparisons.
const QString readingUnreadableDetail = QStringLiteral("Couldn’t read this setting.");

TEST(SecurityCheckKindTest, KeepsItsStoredTextsTitlesAndOrder)
{
    // The place of a row counts as well as its content: row `index` is compared with the kind at
    // the same index, so a reordered list of kinds fails even if each kind keeps its texts.
    struct Row {
        SecurityCheckKind kind;
        const char* text;
        const char* title;
    };
    const Row rows[] = {
        {SecurityCheckKind::firewall, "firewall", "Firewall"},
        {SecurityCheckKind::fileVault, "fileVault", "FileVault"},
        {SecurityCheckKind::gatekeeper, "gatekeeper", "Gatekeeper"},
        {SecurityCheckKind::systemIntegrity, "systemIntegrity", "System Integrity Protection"},
        {SecurityCheckKind::xprotect, "xprotect", "Malware protection"},
        {SecurityCheckKind::macOSUpdates, "macOSUpdates", "macOS"},
    };
    // This has to stop the test, because the loop indexes both lists and would read past the end
    // of a shorter list of kinds.
    ASSERT_EQ(allSecurityCheckKinds.size(), std::size(rows));
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        const Row& row = rows[index];
        SCOPED_TRACE(row.text);
        EXPECT_EQ(allSecurityCheckKinds[index], row.kind);
        EXPECT_EQ(toString(row.kind), QString::fromUtf8(row.text));
        EXPECT_EQ(title(row.kind), QString::fromUtf8(row.title));
        // The way back from the stored text must lead to the same kind, so text saved earlier can
        // still be read.
        EXPECT_EQ(securityCheckKindFromString(QString::fromUtf8(row.text)), row.kind);
    }
    // Reading a kind back is exact. The title "Firewall" differs from the stored text "firewall"
    // only in its capital letter, and still gives no kind.
    EXPECT_EQ(securityCheckKindFromString(u"Firewall"), std::nullopt);
    EXPECT_EQ(securityCheckKindFromString(u""), std::nullopt);
}

TEST(SecurityToolReadingTest, EachToolRunsAtItsPathWithItsArgumentInKindOrder)
{
    // Path, arguments and order are all pinned by comparing the lists whole. Only four of the six
    // kinds appear, because XProtect and the macOS updates are judged from property lists and have
    // no tool to run.
    const QList<SecurityTool> expected = {
        {SecurityCheckKind::firewall,
         QStringLiteral("/usr/libexec/ApplicationFirewall/socketfilterfw"),
         {QStringLiteral("--getglobalstate")}},
        {SecurityCheckKind::fileVault, QStringLiteral("/usr/bin/fdesetup"), {QStringLiteral("isactive")}},
        {SecurityCheckKind::gatekeeper, QStringLiteral("/usr/sbin/spctl"), {QStringLiteral("--status")}},
        {SecurityCheckKind::systemIntegrity, QStringLiteral("/usr/bin/csrutil"), {QStringLiteral("status")}},
    };
    EXPECT_EQ(securityTools(), expected);
}

TEST(SecurityToolReadingTest, JudgesWhatEachToolPrintsLetterCaseAside)
{
    struct Case {
        SecurityCheckKind kind;
        const char* output;
        HealthCheckState state;
        QString detail;
    };
    const QString firewallOn = QStringLiteral("On. Apps can’t accept connections you didn’t allow.");
    const QString firewallOff = QStringLiteral("Off. Apps can accept connections from other devices.");
    const QString encrypted = QStringLiteral("Your disk is encrypted.");
    const QString notEncrypted = QStringLiteral("Off. Anyone with your Mac could read your files.");
    const QString gatekeeperOn = QStringLiteral("Only apps from the App Store and known developers open.");
    const QString gatekeeperOff = QStringLiteral("Off. Any app can open without a check.");
    const QString integrityOn = QStringLiteral("On. macOS system files are protected.");
    const QString integrityOff = QStringLiteral("Off. It can only be turned on from macOS Recovery.");
    const auto good = HealthCheckState::good;
    const auto needsFix = HealthCheckState::needsFix;
    const auto unknown = HealthCheckState::unknown;
    // The firewall may be judged by its number alone: "State = 0" with no other words means off,
    // while both 1 and 2 mean on. FileVault is stricter and needs the whole output, trimmed and
    // with letter case ignored, to be one word: "  false  \n" counts as off, but "true\nfalse" is
    // unknown. Text without a known sign gives unknown, so an error message is never taken for on
    // or off.
    const Case cases[] = {
        {SecurityCheckKind::firewall, "Firewall is enabled. (State = 1)\n", good, firewallOn},
        {SecurityCheckKind::firewall, "Firewall is on. (State = 2)", good, firewallOn},
        {SecurityCheckKind::firewall, "FIREWALL IS ON. (STATE = 1)", good, firewallOn},
        {SecurityCheckKind::firewall, "Firewall is disabled. (State = 0)", needsFix, firewallOff},
        {SecurityCheckKind::firewall, "State = 0", needsFix, firewallOff},
        // The signs of `good` are looked for first.
        {SecurityCheckKind::firewall, "disabled, state = 2", good, firewallOn},
        {SecurityCheckKind::firewall, "socketfilterfw: Operation not permitted", unknown, readingUnreadableDetail},
        {SecurityCheckKind::firewall, "", unknown, readingUnreadableDetail},
        {SecurityCheckKind::fileVault, "true\n", good, encrypted},
        {SecurityCheckKind::fileVault, "TRUE", good, encrypted},
        {SecurityCheckKind::fileVault, "  false  \n", needsFix, notEncrypted},
        {SecurityCheckKind::fileVault, "FileVault is On.", unknown, readingUnreadableDetail},
        {SecurityCheckKind::fileVault, "true\nfalse", unknown, readingUnreadableDetail},
        {SecurityCheckKind::fileVault, "", unknown, readingUnreadableDetail},
        {SecurityCheckKind::gatekeeper, "assessments enabled\n", good, gatekeeperOn},
        {SecurityCheckKind::gatekeeper, "Assessments Disabled", needsFix, gatekeeperOff},
        {SecurityCheckKind::gatekeeper, "assessments unknown", unknown, readingUnreadableDetail},
        {SecurityCheckKind::systemIntegrity, "System Integrity Protection status: enabled.", good, integrityOn},
        {SecurityCheckKind::systemIntegrity, "System Integrity Protection status: disabled.", needsFix, integrityOff},
        {SecurityCheckKind::systemIntegrity, "csrutil: command not found", unknown, readingUnreadableDetail},
        // The two kinds read from property lists have no tool output to judge.
        {SecurityCheckKind::xprotect, "status: enabled", unknown, readingUnreadableDetail},
        {SecurityCheckKind::macOSUpdates, "assessments enabled", unknown, readingUnreadableDetail},
    };
    for (const Case& c : cases) {
        // The output is part of the trace because many rows share a kind, and the kind alone
        // wouldn't tell which row failed.
        SCOPED_TRACE(toString(c.kind).toStdString() + ": " + c.output);
        EXPECT_EQ(readSecurityToolOutput(c.kind, QString::fromUtf8(c.output)),
                  (SecurityCheck{c.kind, c.state, c.detail}));
    }
}

TEST(XProtectFreshnessTest, JudgesTheDefinitionsByWholeDaysOfAge)
{
    // A fixed moment keeps the ages exact; with the real clock, time passing during the test could
    // move a row across a day boundary.
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'740'830'400, Qt::UTC);
    const qint64 hour = 3'600;
    const qint64 day = 24 * hour;
    struct Case {
        const char* name;
        std::optional<QString> version;
        // Separate from the version, so that each can be missing alone. Either gap must give
        // unknown.
        std::optional<qint64> ageSeconds;
        HealthCheckState state;
        QString detail;
    };
    const QString fresh = QStringLiteral("Apple XProtect 5290 is up to date.");
    // Age is cut down to whole days before it is judged. 60 days and 23 hours is 5,266,800
    // seconds, which divided by 86,400 gives 60 whole days and still passes, while 61 days fails.
    // The 5 extra seconds on 400 days likewise leave the sentence at 400. A date 90 days ahead
    // gives a negative age and counts as fresh.
    const Case cases[] = {
        {"ten days", QStringLiteral("5290"), 10 * day, HealthCheckState::good, fresh},
        {"60 days and 23 hours", QStringLiteral("5290"), 60 * day + 23 * hour, HealthCheckState::good, fresh},
        {"61 days", QStringLiteral("5290"), 61 * day, HealthCheckState::needsFix,
         QStringLiteral("Apple XProtect hasn’t updated in 61 days.")},
        {"400 days", QStringLiteral("5290"), 400 * day + 5, HealthCheckState::needsFix,
         QStringLiteral("Apple XProtect hasn’t updated in 400 days.")},
        {"dated in the future", QStringLiteral("5290"), -90 * day, HealthCheckState::good, fresh},
        {"no version", std::nullopt, day, HealthCheckState::unknown, readingUnreadableDetail},
        {"version without a date", QStringLiteral("5290"), std::nullopt, HealthCheckState::unknown,
         readingUnreadableDetail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The date starts out missing and is set only when the row has an age. Subtracting a
        // negative age puts the date after `now`.
        XProtectBundle bundle{c.version, std::nullopt};
        if (c.ageSeconds)
            bundle.updated = now.addSecs(-*c.ageSeconds);
        EXPECT_EQ(judgeXProtect(bundle, now), (SecurityCheck{SecurityCheckKind::xprotect, c.state, c.detail}));
    }
}

// An invalid QVariant leaves its key out altogether, whereas a number is valid and gets inserted.
// That lets the rows tell a missing name from a name of the wrong type.
QVariantMap softwareUpdate(const QVariant& name, const QVariant& version = {})
{
    QVariantMap entry;
    if (name.isValid())
        entry.insert(QStringLiteral("Display Name"), name);
    if (version.isValid())
        entry.insert(QStringLiteral("Display Version"), version);
    return entry;
}

TEST(MacOSUpdateReadingTest, NamesTheRecommendedUpdatesThatHaveADisplayName)
{
    struct Case {
        const char* name;
        QVariantMap list;
        QStringList expected;
    };
    const auto recommended = [](const QVariantList& entries) {
        return QVariantMap{{QStringLiteral("RecommendedUpdates"), entries}};
    };
    // A missing key and a key of the wrong type both give an empty list. Within an entry the name
    // decides: without a text name the entry is dropped, but a version that isn't text only loses
    // the version. "Safari" with "18.2" becomes "Safari 18.2", while "Command Line Tools 16"
    // already holds "16" and stays as it is.
    const Case cases[] = {
        {"no recommended updates", QVariantMap{{QStringLiteral("LastSuccessfulDate"), QDateTime()}}, {}},
        {"recommended updates of another type",
         QVariantMap{{QStringLiteral("RecommendedUpdates"), QStringLiteral("x")}},
         {}},
        {"version added after the name",
         recommended({softwareUpdate(QStringLiteral("Safari"), QStringLiteral("18.2"))}),
         {QStringLiteral("Safari 18.2")}},
        {"version the name already holds",
         recommended({softwareUpdate(QStringLiteral("Command Line Tools 16"), QStringLiteral("16"))}),
         {QStringLiteral("Command Line Tools 16")}},
        {"version that is no text",
         recommended({softwareUpdate(QStringLiteral("Pages"), qint64(14))}),
         {QStringLiteral("Pages")}},
        {"entries without a usable name, and no entry at all, are left out",
         recommended({softwareUpdate({}, QStringLiteral("1")), softwareUpdate(qint64(3), QStringLiteral("1")),
                      QStringLiteral("Numbers"), softwareUpdate(QStringLiteral("Pages"), QStringLiteral("14.1"))}),
         {QStringLiteral("Pages 14.1")}},
        {"every entry without a name", recommended({softwareUpdate({}, QStringLiteral("1"))}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(recommendedUpdateNames(c.list), c.expected);
    }
}

TEST(MacOSUpdateReadingTest, JudgesTheWaitingUpdates)
{
    struct Case {
        const char* name;
        // Having no list differs from having an empty one: the first means the setting couldn't be
        // read and gives unknown, the second means nothing is waiting and gives good.
        std::optional<QStringList> names;
        OperatingSystemVersion version;
        HealthCheckState state;
        QString detail;
    };
    // A patch number of zero is left out of the sentence, so this version reads "15.0", while {15,
    // 6, 1} reads "15.6.1".
    const OperatingSystemVersion sequoia{15, 0, 0};
    // The sentence names the first update and counts the others, so three names give "and 2 more",
    // and a single name takes "is" without a count. The name "Tool %2" must come through
    // unchanged: filling in the name first and the count in a second `arg` call would replace the
    // %2 inside the name.
    const Case cases[] = {
        {"no list", std::nullopt, sequoia, HealthCheckState::unknown, readingUnreadableDetail},
        {"nothing waiting, no patch number", QStringList{}, sequoia, HealthCheckState::good,
         QStringLiteral("macOS 15.0 is up to date.")},
        {"nothing waiting, with a patch number",
         QStringList{},
         {15, 6, 1},
         HealthCheckState::good,
         QStringLiteral("macOS 15.6.1 is up to date.")},
        {"one update", QStringList{QStringLiteral("Pages 14.1")}, sequoia, HealthCheckState::needsFix,
         QStringLiteral("Pages 14.1 is ready to install.")},
        {"two updates", QStringList{QStringLiteral("Command Line Tools 16"), QStringLiteral("Safari 18.2")}, sequoia,
         HealthCheckState::needsFix, QStringLiteral("Command Line Tools 16 and 1 more are ready to install.")},
        {"three updates",
         QStringList{QStringLiteral("macOS Sequoia 15.6.1"), QStringLiteral("Safari 18.2"), QStringLiteral("Pages")},
         sequoia, HealthCheckState::needsFix, QStringLiteral("macOS Sequoia 15.6.1 and 2 more are ready to install.")},
        {"a name that looks like a placeholder", QStringList{QStringLiteral("Tool %2"), QStringLiteral("Other")},
         sequoia, HealthCheckState::needsFix, QStringLiteral("Tool %2 and 1 more are ready to install.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(judgeMacOSUpdates(c.names, c.version),
                  (SecurityCheck{SecurityCheckKind::macOSUpdates, c.state, c.detail}));
    }
}

} // namespace
} // namespace corvane
