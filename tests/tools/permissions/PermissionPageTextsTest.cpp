/*
 * Pins the exact words the permissions page shows: tile statuses, the take-away button and alert,
 * row subtitles and tooltips, dates and folder labels. The tests call free functions with plain
 * values or hand-built records, so no view model or window takes part. Tables of cases run through
 * loops in which SCOPED_TRACE names the case that failed. The present time and the locale are
 * handed in as arguments, which keeps the results the same on every machine and day. A changed
 * word in the page texts has to be changed here too.
 */
#include "PermissionFixtures.h"

#include "tools/permissions/ApplicationPermissionsPageTexts.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::permissions_page;

namespace {

using Kind = ApplicationPermissionKind;
using Grant = ApplicationPermissionGrant;

TEST(PermissionPageTexts, TilesComeInTheFixedOrderAndSayHowManyAppsAndHowSensitive)
{
    const auto& order = tileOrder();
    const std::array<Kind, 11> expected{Kind::screenRecording, Kind::accessibility, Kind::fullDiskAccess,
                                        Kind::camera,          Kind::microphone,    Kind::automation,
                                        Kind::photos,          Kind::desktopFolder, Kind::documentsFolder,
                                        Kind::downloadsFolder, Kind::networkVolumes};
    // Comparing whole arrays fixes the position of each kind, not just its presence: two swapped
    // kinds fail here.
    EXPECT_EQ(order, expected);
    // A set drops duplicates, so a kind listed twice would leave 10 entries instead of 11, even if
    // the expected array held the same slip.
    EXPECT_EQ(QSet<Kind>(order.cbegin(), order.cend()).size(), 11) << "every kind once";

    struct Case {
        Kind kind;
        int count;
        const char* status;
        const char* label;
    };
    // A count of 0 comes before sensitivity: Camera reads "No apps" at 0 and "Sensitive" at 1.
    // Photos is not a sensitive kind, so 7 apps give "Allowed". The label is singular for 1 alone;
    // 0 takes the plural "0 apps".
    const Case cases[] = {
        {Kind::camera, 0, "No apps", "Camera, 0 apps"},
        {Kind::camera, 1, "Sensitive", "Camera, 1 app"},
        {Kind::photos, 7, "Allowed", "Photos, 7 apps"},
        {Kind::networkVolumes, 0, "No apps", "Network Volumes, 0 apps"},
        {Kind::fullDiskAccess, 2, "Sensitive", "Full Disk Access, 2 apps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(tileStatusWord(c.kind, c.count), QString::fromUtf8(c.status));
        EXPECT_EQ(tileAccessibilityLabel(c.kind, c.count), QString::fromUtf8(c.label));
    }
    // The sensitive kinds are written out by hand, and the loop below runs over all kinds. It
    // therefore fails both when one of these five loses its mark and when another kind gains it.
    const QSet<Kind> sensitive{Kind::accessibility, Kind::camera, Kind::fullDiskAccess, Kind::microphone,
                               Kind::screenRecording};
    for (const Kind kind : allApplicationPermissionKinds())
        EXPECT_EQ(isSensitive(kind), sensitive.contains(kind)) << toString(kind).toStdString();
}

TEST(PermissionPageTexts, TheTakeAwayWordsCountTheTicks)
{
    struct Case {
        int count;
        const char* button;
        const char* alert;
        const char* done;
    };
    // Zero has its own button text, an invitation to pick apps, while the alert and the done
    // sentence treat 0 as a plain plural. Only 1 drops the "s".
    const Case cases[] = {
        {0, "Pick apps to take access away", "Take away 0 permissions?",
         "Reset 0 permissions. The apps can ask again when they need access."},
        {1, "Take away 1 permission", "Take away 1 permission?",
         "Reset 1 permission. The apps can ask again when they need access."},
        {3, "Take away 3 permissions", "Take away 3 permissions?",
         "Reset 3 permissions. The apps can ask again when they need access."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(takeAwayButtonTitle(c.count), QString::fromUtf8(c.button));
        EXPECT_EQ(revokeAlertTitle(c.count), QString::fromUtf8(c.alert));
        EXPECT_EQ(doneSentence(c.count), QString::fromUtf8(c.done));
    }
}

TEST(PermissionPageTexts, AnEmptyListSaysWhetherTheSearchHidIt)
{
    EXPECT_EQ(emptyListText(QString()), QStringLiteral("No apps have this permission."));
    // The test is on the text as typed: spaces are a search.
    EXPECT_EQ(emptyListText(QStringLiteral("   ")), QStringLiteral("No apps match your search."));
    EXPECT_EQ(emptyListText(QStringLiteral("zoom")), QStringLiteral("No apps match your search."));
}

TEST(PermissionPageTexts, ARowSaysWhereItsAppIsHowMuchItMayAndWhereToChangeIt)
{
    const QUrl app = QUrl::fromLocalFile(QStringLiteral("/Applications/Zoom.app"));
    struct Case {
        const char* label;
        bool hasApp;
        Grant grant;
        std::optional<QString> phrase;
        const char* subtitle;
    };
    // The subtitle is chosen in steps. Without an app it is "App not found", even when a last-used
    // phrase is given; with an app it is the phrase. Limited access is added after a middle dot,
    // or stands alone when there is no phrase. An app with neither phrase nor limit falls back to
    // its identifier, so the row is not left blank.
    const Case cases[] = {
        {"no app, limited", false, Grant::limited, std::nullopt, "App not found \u00B7 limited access"},
        {"no app, allowed", false, Grant::allowed, QStringLiteral("Used today"), "App not found"},
        {"used, limited", true, Grant::limited, QStringLiteral("Used today"), "Used today \u00B7 limited access"},
        {"used, allowed", true, Grant::allowed, QStringLiteral("Last opened in March"), "Last opened in March"},
        {"no date, limited", true, Grant::limited, std::nullopt, "limited access"},
        {"no date, allowed", true, Grant::allowed, std::nullopt, "us.zoom.xos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ApplicationPermissionRecord record =
            test::bundlePermission(Kind::camera, QStringLiteral("us.zoom.xos"), c.grant);
        // The fixture record has to start without an application URL, because the cases with
        // hasApp false rely on it being unset.
        if (c.hasApp)
            record.applicationURL = app;
        EXPECT_EQ(rowSubtitle(record, c.phrase), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(rowTooltip(record), QStringLiteral("us.zoom.xos"));
    }

    // Type 1 marks a client known by its path. With no bundle identifier to reset by, the tooltip
    // stops naming the client and points to System Settings.
    ApplicationPermissionRecord path = test::bundlePermission(Kind::camera, QStringLiteral("/usr/local/bin/tool"));
    path.clientType = 1;
    path.bundleIdentifier.reset();
    EXPECT_EQ(rowTooltip(path),
              QStringLiteral("This entry isn\u2019t tied to an app Corvane can reset. Change it in "
                             "System Settings \u203A Privacy & Security."));
    // A bundle client the reset tool would misread is sent to the settings too.
    ApplicationPermissionRecord option = test::bundlePermission(Kind::camera, QStringLiteral("-reset"));
    EXPECT_EQ(rowTooltip(option), rowTooltip(path));
}

TEST(PermissionPageTexts, TheMonthOfTheLastChangeIsAbbreviatedWithItsYear)
{
    ApplicationPermissionRecord record = test::bundlePermission(Kind::camera, QStringLiteral("com.a"));
    EXPECT_EQ(sinceText(record, QLocale(QLocale::English, QLocale::UnitedStates)), std::nullopt);
    // Noon in the middle of a month keeps the date in March 2024 whatever the time zone of the
    // machine. The English locale passed in fixes the month's short form to "Mar".
    record.lastModified = QDateTime(QDate(2024, 3, 14), QTime(12, 0));
    EXPECT_EQ(sinceText(record, QLocale(QLocale::English, QLocale::UnitedStates)), QStringLiteral("Since Mar 2024"));
}

TEST(PermissionPageTexts, RarelyOpenedMeansMoreThanNinetyDaysAgo)
{
    // The limit is strict to the millisecond: exactly 90 days ago is not rare, 90 days and one
    // millisecond is. A missing date and an invalid QDateTime both count as not rare, so an
    // unknown date does not put an app in the note.
    const QDateTime now(QDate(2025, 6, 1), QTime(9, 30), Qt::UTC);
    EXPECT_TRUE(isRarelyOpened(now.addDays(-91), now));
    EXPECT_FALSE(isRarelyOpened(now.addDays(-90), now));
    EXPECT_TRUE(isRarelyOpened(now.addDays(-90).addMSecs(-1), now));
    EXPECT_FALSE(isRarelyOpened(now.addDays(-3), now));
    EXPECT_FALSE(isRarelyOpened(std::nullopt, now));
    EXPECT_FALSE(isRarelyOpened(QDateTime(), now));
    EXPECT_EQ(rarelyOpenedNote(1), QStringLiteral("1 you rarely open"));
    EXPECT_EQ(rarelyOpenedNote(12), QStringLiteral("12 you rarely open"));
}

TEST(PermissionPageTexts, TheFolderSaysItsPhaseAndCount)
{
    struct Case {
        AccessKeyPhase phase;
        int count;
        std::optional<QString> tag;
        const char* label;
    };
    // An empty tag is still a tag: QString() leaves the label ending in a comma and a blank, while
    // nullopt adds nothing. Only the idle phase uses the tag. Reading ignores both tag and count,
    // as the case with 4 shows, and done uses the count alone.
    const Case cases[] = {
        {AccessKeyPhase::idle, 0, std::nullopt, "App Permissions folder"},
        {AccessKeyPhase::idle, 0, QStringLiteral("never checked"), "App Permissions folder, never checked"},
        {AccessKeyPhase::idle, 0, QString(), "App Permissions folder, "},
        {AccessKeyPhase::reading, 4, QStringLiteral("never checked"), "Reading app permissions"},
        {AccessKeyPhase::done, 0, std::nullopt, "0 permissions taken back"},
        {AccessKeyPhase::done, 1, QStringLiteral("tag"), "1 permission taken back"},
        {AccessKeyPhase::done, 3, std::nullopt, "3 permissions taken back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(accessKeyFolderLabel(c.phase, c.count, c.tag), QString::fromUtf8(c.label));
    }
    EXPECT_EQ(takenBackNote(0), QStringLiteral("0 taken back"));
    EXPECT_EQ(takenBackNote(1), QStringLiteral("1 taken back"));
}

} // namespace
