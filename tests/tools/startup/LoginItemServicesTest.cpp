/*
 * Runs the login item scan and removal services over real .desktop files in a fixture home, with
 * one autostart folder for the user and one for the system. Each test writes entries, builds a
 * list over both folders and compares the resulting records, or the sentence of the thrown error.
 * Scans and removals here each get a newly built list, so what one step changes reaches the next
 * through the files on disk. A removal shows up as a Hidden=true line in the user folder, while
 * system entries must keep their bytes.
 */
#include "platform/apps/AutostartLoginItemList.h"
#include "platform/apps/ReadWithoutAccessTime.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/fs/PathLookup.h"
#include "support/FileEntries.h"
#include "support/HomeFixture.h"
#include "tools/startup/LegacyLoginItemRemovalService.h"
#include "tools/startup/LegacyLoginItemScanService.h"
#include "tools/startup/LoginItemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

using namespace corvane;
using namespace corvane::test;

namespace {

// Both values go in unescaped and unquoted, so a line break in either would start a new key.
QByteArray autostartEntry(const QString& name, const QString& exec)
{
    return "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + exec.toUtf8() + "\n";
}

// The error a call throws, or none.
template <typename Call>
std::optional<LoginItemError> loginItemErrorOf(Call call)
{
    try {
        call();
    } catch (const LoginItemError& error) {
        // Returned by value, so the error outlives the handler. Any other exception type passes
        // through and fails the calling test.
        return error;
    }
    return std::nullopt;
}

class LoginItemServicesTest : public ::testing::Test {
protected:
    QString userFolder() const { return fixture.path(".config/autostart"); }
    // Lies under the fixture's root, so the machine's own /etc/xdg/autostart plays no part.
    QString systemFolder() const { return fixture.rootPath() + QStringLiteral("/etc/xdg/autostart"); }
    // Tests that don't care how entries are written leave the writer empty; the failure test
    // passes one that refuses a single file.
    AutostartLoginItemList list(AutostartLoginItemList::WriteEntry write = {}) const
    {
        return AutostartLoginItemList(userFolder(), systemFolder(), std::move(write));
    }
    // The lambda owns its copy of the list, so the service can call it without depending on a
    // local that has gone.
    QList<LoginItemRecord> scan() const
    {
        return LegacyLoginItemScanService(
                   [list = list()] { return LegacyLoginItemScanService::registeredApplicationURLsOf(list); })
            .scan({});
    }
    // The executable is named after the bundle: ".../Notes.app" gives
    // ".../Notes.app/Contents/MacOS/Notes".
    QString program(const QString& bundle) const
    {
        return bundle + QStringLiteral("/Contents/MacOS/") + QFileInfo(bundle).completeBaseName();
    }

    HomeFixture fixture;
};

// Six entries give four records: two entries share Notes.app and one points into a missing bundle.
// The order expected is by display name ignoring case: Loud, nameless, Notes Pro, Tray Applet. A
// case-sensitive sort would put nameless last.
TEST_F(LoginItemServicesTest, OneRecordPerApplicationNamedFromItsBundleAndEntriesOfNoAppUnderTheirOwnName)
{
    const QString notes = fixture.addApplication({.name = "Notes",
                                                  .bundleIdentifier = "com.example.notes",
                                                  .extraInfo = {{"CFBundleDisplayName", "Notes Pro"}}});
    const QString loud = fixture.addApplication({.name = "Loud", .bundleIdentifier = "com.example.loud"});
    // The upper-case extension checks that a bundle is recognised whatever the case of its suffix.
    QDir().rename(loud, fixture.applicationsPath() + "/Loud.APP");
    // The argument after the program must not keep this entry from being matched to the same
    // bundle as notes.desktop.
    fixture.addFile(systemFolder() + "/notes-sync.desktop", autostartEntry("Notes Sync", program(notes) + " --sync"));
    fixture.addFile(userFolder() + "/notes.desktop", autostartEntry("Notes", program(notes)));
    fixture.addFile(userFolder() + "/loud.desktop",
                    autostartEntry("Loud", fixture.applicationsPath() + "/Loud.APP/Contents/MacOS/Loud"));
    // Gone.app is never created, so this entry must yield no record, not even one under its own
    // name.
    fixture.addFile(userFolder() + "/gone.desktop",
                    autostartEntry("Gone", program(fixture.applicationsPath() + "/Gone.app")));
    fixture.addFile(userFolder() + "/tray.desktop", autostartEntry("Tray Applet", "tray-applet"));
    // Without a Name key the record takes the file name less its suffix, "nameless".
    fixture.addFile(userFolder() + "/nameless.desktop", "[Desktop Entry]\nExec=/usr/bin/nameless\n");

    const QList<LoginItemRecord> records = scan();
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records.at(0),
              (LoginItemRecord{QUrl::fromLocalFile(fixture.applicationsPath() + "/Loud.APP"), QStringLiteral("Loud"),
                               QStringLiteral("com.example.loud")}));
    EXPECT_EQ(records.at(1),
              (LoginItemRecord{QUrl::fromLocalFile(userFolder() + "/nameless.desktop"), QStringLiteral("nameless"),
                               std::nullopt}));
    EXPECT_EQ(records.at(2),
              (LoginItemRecord{QUrl::fromLocalFile(notes), QStringLiteral("Notes Pro"),
                               QStringLiteral("com.example.notes")}));
    EXPECT_EQ(records.at(3),
              (LoginItemRecord{QUrl::fromLocalFile(userFolder() + "/tray.desktop"), QStringLiteral("Tray Applet"),
                               std::nullopt}));
    // The id is the plain local path, not the file URL.
    EXPECT_EQ(records.at(2).id(), notes);
}

TEST_F(LoginItemServicesTest, AnEntryWhoseFileNameIsNotUtf8IsListedAsTextAndHiddenByItsBytes)
{
    const QString name = latin1Name(u"caf\u00E9.desktop");
    const QString entry =
        fixture.addFile(userFolder() + QLatin1Char('/') + name, "[Desktop Entry]\nExec=/usr/bin/cafe\n");

    const QList<LoginItemRecord> records = scan();
    ASSERT_EQ(records.size(), 1);
    // The byte for the accented letter is not valid UTF-8 by itself, so the text shows U+FFFD in
    // its place.
    EXPECT_EQ(records.at(0).displayName, QStringLiteral("caf\uFFFD"));
    EXPECT_EQ(records.at(0).applicationURL, QUrl::fromLocalFile(entry));

    EXPECT_EQ(LegacyLoginItemRemovalService::removeFrom(list(), {records.at(0).applicationURL}, {}),
              QList<QUrl>{records.at(0).applicationURL});
    // Hidden in its own file, not in one whose name is the text's UTF-8.
    EXPECT_TRUE(scan().isEmpty());
    // A failed read becomes an empty array, which fails this check like a missing Hidden line
    // would.
    EXPECT_TRUE(readFileWithoutAccessTime(entry, 4096).value_or(QByteArray()).contains("Hidden=true"));
    EXPECT_FALSE(somethingExistsAt(QFile::encodeName(entry).constData()));
}

TEST_F(LoginItemServicesTest, AListThatCannotBeHadFailsTheScanAndAnyRemovalButAnEmptyOne)
{
    // A plain file takes the place of the user's autostart folder, so the folder cannot be listed.
    fixture.addFile(userFolder(), "not a folder");
    const std::optional<LoginItemError> scanError = loginItemErrorOf([&] { scan(); });
    ASSERT_TRUE(scanError);
    EXPECT_EQ(scanError->description(),
              QStringLiteral("macOS did not make the current user\u2019s Login Items list available."));

    // With nothing to remove, the unavailable list must not surface as an error.
    EXPECT_TRUE(LegacyLoginItemRemovalService::removeFrom(list(), {}, {}).isEmpty());
    const std::optional<LoginItemError> removalError = loginItemErrorOf([&] {
        LegacyLoginItemRemovalService::removeFrom(list(), {QUrl::fromLocalFile("/Applications/Notes.app")}, {});
    });
    // An empty optional compares unequal to a value, so this also fails if nothing was thrown.
    EXPECT_EQ(removalError, LoginItemError::storeUnavailable());
}

TEST_F(LoginItemServicesTest, RemovingAnAppHidesEveryEntryOfItWithoutWritingThroughALinkPlantedMeanwhile)
{
    const QString notes = fixture.addApplication({.name = "Notes", .bundleIdentifier = "com.example.notes"});
    const QByteArray systemEntry = autostartEntry("Notes Sync", program(notes) + " --sync");
    fixture.addFile(systemFolder() + "/notes-sync.desktop", systemEntry);
    fixture.addFile(userFolder() + "/notes.desktop", autostartEntry("Notes", program(notes)));
    const QByteArray otherEntry = autostartEntry("Other", "/usr/bin/other");
    fixture.addFile(userFolder() + "/other.desktop", otherEntry);
    // Two records for three entries, since both Notes entries belong to one application.
    ASSERT_EQ(scan().size(), 2);

    // After the scan the user's entry becomes a link to a file of the same app elsewhere.
    const QByteArray outside = autostartEntry("Notes elsewhere", program(notes));
    const QString outsidePath = fixture.addFile(fixture.rootPath() + "/elsewhere/notes.desktop", outside);
    QFile::remove(userFolder() + "/notes.desktop");
    fixture.addSymlink(userFolder() + "/notes.desktop", outsidePath);

    // The URL is asked for with a detour through Contents and comes back in its plain form, so
    // matching works on the cleaned path.
    const QList<QUrl> removed =
        LegacyLoginItemRemovalService::removeFrom(list(), {QUrl::fromLocalFile(notes + "/Contents/..")}, {});
    EXPECT_EQ(removed, QList<QUrl>{QUrl::fromLocalFile(notes)});
    EXPECT_EQ(test::fileContents(outsidePath), outside);
    // The link itself must be replaced by a regular file; writing through it would have changed
    // the file outside the folder.
    EXPECT_FALSE(QFileInfo(userFolder() + "/notes.desktop").isSymLink());
    EXPECT_TRUE(test::fileContents(userFolder() + "/notes.desktop").contains("\nHidden=true\n"));
    // A user entry overrides the system entry of the same file name, so the system one is hidden
    // by a new file here.
    EXPECT_TRUE(test::fileContents(userFolder() + "/notes-sync.desktop").contains("\nHidden=true\n"));
    EXPECT_EQ(test::fileContents(systemFolder() + "/notes-sync.desktop"), systemEntry);
    EXPECT_EQ(test::fileContents(userFolder() + "/other.desktop"), otherEntry);
    const QList<LoginItemRecord> after = scan();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first().displayName, QStringLiteral("Other"));
}

// The apps are given as Beta, Alpha, Gamma but handled in path order: Alpha is hidden, Beta is
// refused and the run ends there. All three share one bundle identifier, so only their paths tell
// them apart.
TEST_F(LoginItemServicesTest, AFailureEndsTheRemovalNamingTheAppAndWhatWasTakenOffBefore)
{
    QList<QUrl> apps;
    for (const char* name : {"Beta", "Alpha", "Gamma"}) {
        const QString bundle = fixture.addApplication({.name = name, .bundleIdentifier = "com.example.app"});
        apps.append(QUrl::fromLocalFile(bundle));
        fixture.addFile(userFolder() + "/" + QString::fromLatin1(name) + ".desktop",
                        autostartEntry(QString::fromLatin1(name), program(bundle)));
    }
    // The writer reports 0 for success or an errno value, which ends up as the status number in
    // the message. Every file but Beta's is really written.
    const auto refuseBeta = [](const QString& path, const QByteArray& contents) {
        if (path.endsWith(QLatin1String("/Beta.desktop")))
            return EACCES;
        const std::optional<OwnFileWriteFailure> failure = writeOwnFileReportingError(path, contents);
        return failure ? failure->error : 0;
    };
    const std::optional<LoginItemError> refused =
        loginItemErrorOf([&] { LegacyLoginItemRemovalService::removeFrom(list(refuseBeta), apps, {}); });
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->description(),
              QStringLiteral("macOS could not remove Beta from Login Items (status 13: Permission denied)."));
    EXPECT_EQ(refused->removedBefore(), QList<QUrl>{apps.at(1)});

    // Alpha is off the list now; Gamma, after Beta in path order, was never tried.
    const std::optional<LoginItemError> gone = loginItemErrorOf([&] {
        // Alpha comes before Gamma in path order and is already hidden, so the call fails before
        // anything is taken off.
        LegacyLoginItemRemovalService::removeFrom(list(), {apps.at(2), apps.at(1)}, {});
    });
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->description(),
              QStringLiteral("Alpha is no longer registered to open at login. Rescan to refresh the list."));
    EXPECT_TRUE(gone->removedBefore().isEmpty());
    // Succeeds only if the earlier failures left Beta and Gamma registered. The result is again in
    // path order, not in the order asked.
    EXPECT_EQ(LegacyLoginItemRemovalService::removeFrom(list(), {apps.at(2), apps.at(0)}, {}),
              (QList<QUrl>{apps.at(0), apps.at(2)}));
}

} // namespace
