/*
 * Runs the real permission scan over database files written into a temporary home and a temporary
 * root, one for the user and one for the system. service() builds a scanner from those two paths
 * and a lookup that notes each bundle identifier it is asked about and answers from a table the
 * test fills. The tests write rows, scan, and compare the records for merging, order, names and
 * failures. Since bundle clients are looked up, the noted identifiers also show which database was
 * reached.
 */
#include "PermissionFixtures.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/SystemLocations.h"
#include "support/HomeFixture.h"
#include "tools/permissions/ApplicationPermissionScanError.h"
#include "tools/permissions/TCCApplicationPermissionScanService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

using Kind = ApplicationPermissionKind;
using Grant = ApplicationPermissionGrant;

// Has no leading slash, because it is joined both to the home folder and to the root.
const QString tccFolder = QStringLiteral("Library/Application Support/com.apple.TCC");

QDateTime modifiedAt(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// Hashes the whole content, so comparing two digests tells whether a scan changed even one byte.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class TCCPermissionScanTest : public ::testing::Test {
protected:
    QString userDatabase() const { return fixture.path(tccFolder + QStringLiteral("/TCC.db")); }
    QString systemDatabase() const
    {
        return fixture.rootPath() + QLatin1Char('/') + tccFolder + QStringLiteral("/TCC.db");
    }

    TCCApplicationPermissionScanService service() const
    {
        // The lookup captures the two shared pointers and not the fixture, so the returned service
        // holds no pointer back to it. Both sides share the same objects: an app registered after
        // the service is made would still be found, and identifiers asked for during a scan are
        // visible to the test afterwards.
        return TCCApplicationPermissionScanService(
            TCCApplicationPermissionScanService::standardDatabaseURLs(fixture.homePath(),
                                                                      SystemLocations::underRoot(fixture.rootPath())),
            [asked = lookedUp, registered = registered](const QString& identifier) -> std::optional<QUrl> {
                asked->append(identifier);
                if (const auto found = registered->constFind(identifier); found != registered->cend())
                    return QUrl::fromLocalFile(*found);
                // An identifier the test did not register counts as an app that is not installed.
                return std::nullopt;
            });
    }

    // The sentence the scan failed with, or an empty text when it did not fail.
    QString failureOfScan() const
    {
        // Only scan errors become text. A cancellation or any other exception leaves the helper
        // and fails the test that did not expect it.
        try {
            (void)service().scan({});
        } catch (const ApplicationPermissionScanError& error) {
            return error.description();
        }
        return {};
    }

    HomeFixture fixture;
    std::shared_ptr<QStringList> lookedUp = std::make_shared<QStringList>();
    std::shared_ptr<QHash<QString, QString>> registered = std::make_shared<QHash<QString, QString>>();
};

TEST_F(TCCPermissionScanTest, MissingDatabasesAreSkippedButNoneAtAllIsInvalid)
{
    // With neither file present there is nothing to read, and the scan fails instead of returning
    // an empty list. Below, one database is enough.
    EXPECT_EQ(failureOfScan(), QStringLiteral("The macOS permission database could not be opened safely."));

    writeTCCFixtureDatabase(systemDatabase(),
                            {{QStringLiteral("kTCCServiceCamera"), QStringLiteral("com.example.cam")}});
    const QByteArray before = fileDigest(systemDatabase());
    const QList<ApplicationPermissionRecord> records = service().scan({});
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.at(0).id(), QStringLiteral("camera|0|com.example.cam"));
    // Read only: the file is as it was and nothing was made beside it.
    EXPECT_EQ(fileDigest(systemDatabase()), before);
    // SQLite can create journal, WAL and shared-memory files beside a database it opens. The
    // listing shows that the scan left none.
    EXPECT_EQ(QDir(QFileInfo(systemDatabase()).path()).entryList(QDir::Files), QStringList{QStringLiteral("TCC.db")});
}

TEST_F(TCCPermissionScanTest, AFailingUserDatabaseEndsTheScanBeforeTheSystemOne)
{
    writeTCCFixtureDatabase(systemDatabase(),
                            {{QStringLiteral("kTCCServiceCamera"), QStringLiteral("com.example.cam")}});
    // A missing database is skipped, but one that exists and cannot be read ends the scan. In the
    // second case the accessibility row is good and the camera row has a NULL client: the good row
    // does not rescue the scan, so no partial list comes back.
    const struct {
        const char* name;
        std::function<void(const QString& path)> make;
    } cases[] = {
        {"not a database", [this](const QString& path) { fixture.addFile(path, "this is no database at all"); }},
        {"a NULL client after a good row",
         [](const QString& path) {
             writeTCCFixtureDatabase(path,
                                     {{QStringLiteral("kTCCServiceAccessibility"), QStringLiteral("com.a")},
                                      {QStringLiteral("kTCCServiceCamera"), std::nullopt}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop reuses one path, so the file from the case before has to go first. The noted
        // identifiers are cleared too, because they are this case's evidence.
        QFile::remove(userDatabase());
        lookedUp->clear();
        c.make(userDatabase());
        EXPECT_EQ(failureOfScan(), QStringLiteral("The macOS permission records could not be read."));
        // The system database holds a bundle client: reading it would have looked it up.
        EXPECT_FALSE(lookedUp->contains(QStringLiteral("com.example.cam")));
    }
}

TEST_F(TCCPermissionScanTest, RecordsOfOneIdKeepTheAllowedThenTheLaterChangeThenTheFirst)
{
    using Row = TCCFixtureRow;
    const QString photos = QStringLiteral("kTCCServicePhotos");
    const QString photosAdd = QStringLiteral("kTCCServicePhotosAdd");
    const QString app = QStringLiteral("com.example.app");
    // Each row gives service, client, client type, stored grant and time of change in seconds; 2
    // reads as allowed and 3 as limited. All rows of a case share one id, so one record is left.
    // The grant is compared first: allowed at 10 beats limited at 90. With equal grants the later
    // time wins, so 90 beats 40, and any date beats none. With two undated rows the first one met
    // stays.
    const struct {
        const char* name;
        QList<Row> rows;
        QString service;
        Grant grant;
        std::optional<QDateTime> date;
    } cases[] = {
        {"dated after undated",
         {{photos, app, 0, 3, std::nullopt}, {photosAdd, app, 0, 3, 50}},
         photosAdd,
         Grant::limited,
         modifiedAt(50)},
        {"undated after dated",
         {{photos, app, 0, 3, 50}, {photosAdd, app, 0, 3, std::nullopt}},
         photos,
         Grant::limited,
         modifiedAt(50)},
        {"two undated: the first stays",
         {{photos, app, 0, 3}, {photosAdd, app, 0, 3}},
         photos,
         Grant::limited,
         std::nullopt},
        {"later change wins",
         {{photos, app, 0, 3, 40}, {photosAdd, app, 0, 3, 90}},
         photosAdd,
         Grant::limited,
         modifiedAt(90)},
        {"allowed wins whatever the dates",
         {{photos, app, 0, 3, 90}, {photosAdd, app, 0, 2, 10}},
         photosAdd,
         Grant::allowed,
         modifiedAt(10)},
        {"allowed and limited rows of one service",
         {{photos, app, 0, 3, 90}, {photos, app, 0, 2, 10}},
         photos,
         Grant::allowed,
         modifiedAt(10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(userDatabase());
        writeTCCFixtureDatabase(userDatabase(), c.rows);
        const QList<ApplicationPermissionRecord> records = service().scan({});
        // This has to be ASSERT, since at(0) below needs a record to be there.
        ASSERT_EQ(records.size(), 1);
        // The service shows which of the two rows survived, because the id is the same for both.
        EXPECT_EQ(records.at(0).tccService, c.service);
        EXPECT_EQ(records.at(0).grant, c.grant);
        EXPECT_EQ(records.at(0).lastModified, c.date);
    }
}

TEST_F(TCCPermissionScanTest, TheUsersGrantIsMetFirstAndTheResultIsOrderedByKindThenName)
{
    // com.b.beta is in both databases with the same grant, changed at 100 here and at 900 in the
    // system one. Within one database the later change would win, but across the two the user's
    // record is kept.
    writeTCCFixtureDatabase(userDatabase(),
                            {
                                {QStringLiteral("kTCCServiceScreenCapture"), QStringLiteral("com.z.zeta")},
                                {QStringLiteral("kTCCServiceCamera"), QStringLiteral("com.b.beta"), 0, 2, 100},
                                {QStringLiteral("kTCCServiceCamera"), QStringLiteral("com.a.alpha10")},
                            });
    writeTCCFixtureDatabase(systemDatabase(),
                            {
                                {QStringLiteral("kTCCServiceCamera"), QStringLiteral("com.b.beta"), 0, 2, 900},
                                {QStringLiteral("kTCCServiceCamera"), QStringLiteral("com.a.alpha9")},
                                {QStringLiteral("kTCCServiceAccessibility"), QStringLiteral("com.q.quill")},
                            });
    const QList<ApplicationPermissionRecord> records = service().scan({});
    QStringList ids;
    for (const ApplicationPermissionRecord& record : records)
        ids.append(record.id());
    // alpha9 comes before alpha10 because digits are compared as numbers; plain text order would
    // put "alpha10" first. The records of both databases are mixed into one order, by kind and
    // then by name.
    EXPECT_EQ(ids,
              (QStringList{QStringLiteral("accessibility|0|com.q.quill"), QStringLiteral("camera|0|com.a.alpha9"),
                           QStringLiteral("camera|0|com.a.alpha10"), QStringLiteral("camera|0|com.b.beta"),
                           QStringLiteral("screenRecording|0|com.z.zeta")}));
    // Position 3 is com.b.beta, and 100 is the date from the user's database.
    EXPECT_EQ(records.at(3).lastModified, modifiedAt(100));
}

TEST_F(TCCPermissionScanTest, ClientsResolveToTheirApplicationAndName)
{
    // The bundle has both a plain name and a display name, so the result shows which one is
    // preferred: "Tool Pro" from CFBundleDisplayName.
    AppBundleDescription toolBundle{QStringLiteral("Tool"), QStringLiteral("com.example.tool")};
    toolBundle.extraInfo = {{QStringLiteral("CFBundleDisplayName"), QStringLiteral("Tool Pro")}};
    const QString tool = fixture.addApplication(toolBundle);
    const QString helper = fixture.addApplication({QStringLiteral("Helper"), QStringLiteral("com.example.helper")});
    // The extension is in capitals, and the client stored below is the executable inside the
    // bundle. The scan has to walk up from the executable and recognise the bundle whatever the
    // letter case.
    const QString shouting = fixture.rootPath() + QStringLiteral("/Applications/Loud.APP");
    fixture.addFile(shouting + QStringLiteral("/Contents/MacOS/loud"), "#!/bin/sh\n");
    // Only the helper is known to the lookup. The tool is found through its own path, and the
    // screen recorder identifier stays unknown on purpose.
    registered->insert(QStringLiteral("com.example.helper"), helper);
    writeTCCFixtureDatabase(
        userDatabase(),
        {
            {QStringLiteral("kTCCServiceMicrophone"), tool, 1},
            {QStringLiteral("kTCCServiceMicrophone"), shouting + QStringLiteral("/Contents/MacOS/loud"), 1},
            {QStringLiteral("kTCCServiceMicrophone"), QStringLiteral("/usr/local/bin/my.fancy_tool-x"), 1},
            {QStringLiteral("kTCCServiceCamera"), QStringLiteral("com.example.helper")},
            {QStringLiteral("kTCCServiceCamera"), QStringLiteral("com.example.screenRecorder2Go")},
        });
    // Keyed by the client as stored, which works because each client occurs in just one row.
    QHash<QString, ApplicationPermissionRecord> byClient;
    for (const ApplicationPermissionRecord& record : service().scan({}))
        byClient.insert(record.clientIdentifier, record);

    const ApplicationPermissionRecord ownApp = byClient.value(tool);
    EXPECT_EQ(ownApp.applicationURL, QUrl::fromLocalFile(tool));
    EXPECT_EQ(ownApp.bundleIdentifier, QStringLiteral("com.example.tool"));
    EXPECT_EQ(ownApp.displayName, QStringLiteral("Tool Pro"));
    // The bundle identifier is known, yet the record is a path client, and that alone keeps it
    // from being reset.
    EXPECT_FALSE(ownApp.canReset());

    // A bundle without an Info.plist: its folder name, no identifier.
    const ApplicationPermissionRecord inside = byClient.value(shouting + QStringLiteral("/Contents/MacOS/loud"));
    EXPECT_EQ(inside.applicationURL, QUrl::fromLocalFile(shouting));
    EXPECT_EQ(inside.bundleIdentifier, std::nullopt);
    EXPECT_EQ(inside.displayName, QStringLiteral("Loud"));

    const ApplicationPermissionRecord loose = byClient.value(QStringLiteral("/usr/local/bin/my.fancy_tool-x"));
    EXPECT_EQ(loose.applicationURL, std::nullopt);
    // Without a bundle the name is made from the path: the last part is "my.fancy_tool-x", the
    // piece up to the dot is dropped, and underscore and dash become blanks.
    EXPECT_EQ(loose.displayName, QStringLiteral("fancy tool x"));

    const ApplicationPermissionRecord registeredApp = byClient.value(QStringLiteral("com.example.helper"));
    EXPECT_EQ(registeredApp.applicationURL, QUrl::fromLocalFile(helper));
    EXPECT_EQ(registeredApp.displayName, QStringLiteral("Helper"));
    // This client is stored by its bundle identifier, so unlike the tool above it can be reset.
    EXPECT_TRUE(registeredApp.canReset());

    const ApplicationPermissionRecord unknown = byClient.value(QStringLiteral("com.example.screenRecorder2Go"));
    EXPECT_EQ(unknown.applicationURL, std::nullopt);
    // The name comes from the last part of the identifier, with a blank put before each inner
    // capital: "screenRecorder2Go" becomes "screen Recorder2 Go". The digit does not start a word,
    // and the first letter keeps its case.
    EXPECT_EQ(unknown.displayName, QStringLiteral("screen Recorder2 Go"));
}

TEST_F(TCCPermissionScanTest, AStoppedScanReadsNothing)
{
    writeTCCFixtureDatabase(userDatabase(), {{QStringLiteral("kTCCServiceCamera"), QStringLiteral("com.example.cam")}});
    // The database holds a valid bundle client, so a scan that ignored the stop would have looked
    // it up. The empty list below shows that it did not get that far.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW((void)service().scan(stop.get_token()), CancellationError);
    EXPECT_TRUE(lookedUp->isEmpty());
}

} // namespace
