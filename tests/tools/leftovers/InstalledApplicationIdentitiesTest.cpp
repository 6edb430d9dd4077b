/*
 * Checks how the list of installed apps is made from bundles on disk: which bundles count, which
 * identifiers join them, what is reported on the way, and when a kept snapshot answers instead of
 * a new walk. The tests write bundles into a temporary directory and read it through a scripted
 * reader that can deny folders or call back on a listing. The cache tests build on the same
 * fixture but ask through the cache, which has a reader of its own. Running apps and progress
 * reports sit in the fixture and serve both ways of asking.
 */
#include "LeftoverTestSupport.h"

#include "platform/foundation/AppError.h"
#include "support/TemporaryDirectory.h"
#include "tools/leftovers/InstalledApplicationIdentities.h"
#include "tools/leftovers/InstalledApplicationIdentityMemoryCache.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stop_token>

namespace corvane {
namespace {

using test::writeBundle;

// One progress call, kept with its arguments. The defaulted comparison lets a test check the whole
// sequence at once, including reports that should not be there.
struct Report {
    int completed;
    int total;
    std::optional<QString> name;
    bool operator==(const Report&) const = default;
};

class InstalledApplicationIdentitiesTest : public ::testing::Test {
protected:
    // Cleaning drops the trailing slash when no relative path is given, so the results can be
    // compared with the snapshot's paths as text.
    QString root(const QString& relative = {}) const
    {
        return QDir::cleanPath(dir.path() + QStringLiteral("/Applications/") + relative);
    }

    // The running set is read through a function, so it is whatever the test last stored. Reports
    // pile up from call to call until a test clears them.
    InstalledApplicationIdentitySnapshot collect(const QStringList& roots, std::stop_token stop = {})
    {
        return collectInstalledApplicationIdentities(
            roots, [this] { return running; },
            [this](int completed, int total, const std::optional<QString>& name) {
                reports.push_back({completed, total, name});
            },
            std::move(stop), reader);
    }

    static QStringList paths(const InstalledApplicationIdentitySnapshot& snapshot)
    {
        QStringList found;
        for (const InstalledApplicationIdentity& identity : snapshot.applications)
            found.append(identity.bundleURL);
        return found;
    }

    test::TemporaryDirectory dir;
    test::ScriptedDirectoryReader reader;
    QSet<QString> running;
    std::vector<Report> reports;
};

TEST_F(InstalledApplicationIdentitiesTest, AppsInSubfoldersAreListedAndComponentsJoinTheirOuterApp)
{
    writeBundle(root(QStringLiteral("Utilities/Console.app")), QStringLiteral("com.acme.console"));
    const QString viewer = writeBundle(root(QStringLiteral("Viewer.APP")), QStringLiteral("com.acme.viewer"));
    writeBundle(viewer + QStringLiteral("/Contents/Helpers/Agent.app"), QStringLiteral("com.acme.viewer.agent"));
    // A folder of components without an identifier of its own still has its inner one found.
    writeBundle(viewer + QStringLiteral("/Contents/PlugIns/Group.bundle"), QString());
    writeBundle(viewer + QStringLiteral("/Contents/PlugIns/Group.bundle/Contents/Inner.appex"),
                QStringLiteral("com.acme.viewer.inner"));
    // A component's own components are not looked at once it has an identifier.
    const QString share =
        writeBundle(viewer + QStringLiteral("/Contents/PlugIns/Share.appex"), QStringLiteral("com.acme.viewer.share"));
    writeBundle(share + QStringLiteral("/Contents/PlugIns/Deep.appex"), QStringLiteral("com.acme.viewer.deep"));
    // Outside the six component folders nothing counts.
    writeBundle(viewer + QStringLiteral("/Contents/Resources/Other.app"), QStringLiteral("com.acme.other"));
    // "Tool" has no dot and so is no plausible identifier: the bundle is reported as it is passed
    // but does not enter the list.
    writeBundle(root(QStringLiteral("Broken.app")), QStringLiteral("Tool"));
    writeBundle(root(QStringLiteral(".Hidden.app")), QStringLiteral("com.acme.hidden"));
    QFile::link(viewer, root(QStringLiteral("Link.app")));
    running = {QStringLiteral("com.acme.running")};

    const InstalledApplicationIdentitySnapshot snapshot = collect({root(), dir.filePath(QStringLiteral("Missing"))});

    EXPECT_EQ(paths(snapshot),
              (QStringList{root(QStringLiteral("Utilities/Console.app")), root(QStringLiteral("Viewer.APP"))}));
    ASSERT_EQ(snapshot.applications.size(), 2);
    // The four are the app's own, its helper's, the one inside the group without an identifier,
    // and Share's. Deep is absent because Share already had one.
    EXPECT_EQ(snapshot.applications[1].identifiers,
              (QSet<QString>{QStringLiteral("com.acme.viewer"), QStringLiteral("com.acme.viewer.agent"),
                             QStringLiteral("com.acme.viewer.inner"), QStringLiteral("com.acme.viewer.share")}));
    EXPECT_EQ(snapshot.applications[1].displayName, QStringLiteral("Viewer")) << "no name keys: the file name";
    // A running app's identifier joins the snapshot's set although no bundle on disk carries it.
    EXPECT_TRUE(snapshot.identifiers.contains(QStringLiteral("com.acme.running")));
    EXPECT_TRUE(snapshot.identifiers.contains(QStringLiteral("com.acme.console")));
    EXPECT_FALSE(snapshot.identifiers.contains(QStringLiteral("com.acme.other")));
    EXPECT_EQ(snapshot.inspectedRootCount, 1) << "a missing root is not counted";
    EXPECT_EQ(snapshot.deniedRootCount, 0);
    // The total is known before the first bundle is read, so the run opens with 0 of 3 and no
    // name. The hidden app, the link and the inner components are not among the three.
    EXPECT_EQ(reports,
              (std::vector<Report>{{0, 3, std::nullopt},
                                   {1, 3, QStringLiteral("Broken")},
                                   {2, 3, QStringLiteral("Console")},
                                   {3, 3, QStringLiteral("Viewer")}}))
        << "every bundle is reported, in path order, by file name";
}

TEST_F(InstalledApplicationIdentitiesTest, NamesComeFromTheDisplayNameThenTheBundleName)
{
    // The display name is present but empty here, and it still wins over the bundle name. In the
    // second app the key is missing, and only that leads on to the bundle name.
    writeBundle(root(QStringLiteral("A.app")), QStringLiteral("com.acme.a"),
                {{QStringLiteral("CFBundleDisplayName"), QString()},
                 {QStringLiteral("CFBundleName"), QStringLiteral("Named")}});
    writeBundle(root(QStringLiteral("B.app")), QStringLiteral("com.acme.b"),
                {{QStringLiteral("CFBundleName"), QStringLiteral("Bee")}});
    const InstalledApplicationIdentitySnapshot snapshot = collect({root()});
    ASSERT_EQ(snapshot.applications.size(), 2);
    EXPECT_EQ(snapshot.applications[0].displayName, QString()) << "an empty display name is still the name";
    EXPECT_EQ(snapshot.applications[1].displayName, QStringLiteral("Bee"));
}

TEST_F(InstalledApplicationIdentitiesTest, UnreadablePlacesCountAsDeniedAndTheWalkGoesOn)
{
    // Sits beside the locked folder, so it is found only if the walk goes on after a refusal.
    writeBundle(root(QStringLiteral("Open/Tool.app")), QStringLiteral("com.acme.tool"));
    dir.makeDirectory(QStringLiteral("Applications/Locked"));
    dir.makeDirectory(QStringLiteral("Closed"));
    reader.denied = {root(QStringLiteral("Locked")), QDir::cleanPath(dir.filePath(QStringLiteral("Closed")))};

    const InstalledApplicationIdentitySnapshot snapshot =
        collect({root(), QDir::cleanPath(dir.filePath(QStringLiteral("Closed")))});
    EXPECT_EQ(paths(snapshot), QStringList{root(QStringLiteral("Open/Tool.app"))});
    // A root that exists but cannot be read still counts as inspected, unlike a missing one.
    EXPECT_EQ(snapshot.inspectedRootCount, 2);
    // One for the locked folder inside the first root and one for the closed root itself, so
    // folders below a root count here too.
    EXPECT_EQ(snapshot.deniedRootCount, 2);
}

TEST(IdentifierShapeTest, PlausibleIdentifiersHoldADotAndNoSlash)
{
    for (const char* good : {"a.b", "com.acme.tool"})
        EXPECT_TRUE(isPlausibleBundleIdentifier(QString::fromUtf8(good))) << good;
    // A dot at either end is refused as well as none at all, and a slash spoils a text that has a
    // proper dot.
    for (const char* bad : {"", "Tool", ".tool.app", "tool.app.", "tool/app.x"})
        EXPECT_FALSE(isPlausibleBundleIdentifier(QString::fromUtf8(bad))) << bad;
}

class IdentityCacheTest : public InstalledApplicationIdentitiesTest {
protected:
    InstalledApplicationIdentitySnapshot ask(bool refresh, std::stop_token stop = {})
    {
        return cache.snapshot(
            {root()}, [this] { return running; }, refresh,
            [this](int completed, int total, const std::optional<QString>& name) {
                reports.push_back({completed, total, name});
            },
            std::move(stop));
    }

    // Declared before the cache because members are initialised in that order and the cache is
    // built from it. The test keeps its own pointer so it can set callbacks later.
    std::shared_ptr<test::ScriptedDirectoryReader> cacheReader = std::make_shared<test::ScriptedDirectoryReader>();
    InstalledApplicationIdentityMemoryCache cache{cacheReader};
};

TEST_F(IdentityCacheTest, AKeptSnapshotIsReusedWithTheAppsRunningNowAndKeepsThoseThatQuit)
{
    writeBundle(root(QStringLiteral("Tool.app")), QStringLiteral("com.acme.tool"));
    // Made before the first walk, since creating it later would change the root's own date and
    // with it the fingerprint.
    dir.makeDirectory(QStringLiteral("Applications/Utilities"));
    running = {QStringLiteral("com.acme.quits")};
    const InstalledApplicationIdentitySnapshot first = ask(false);

    running = {QStringLiteral("com.acme.started")};
    reports.clear();
    int listings = 0;
    // Set after the first walk, so it counts only the listings that the second request causes.
    cacheReader->onListing = [&](const QString&) { ++listings; };
    const InstalledApplicationIdentitySnapshot second = ask(false);

    EXPECT_EQ(listings, 1) << "only the fingerprint's flat listing";
    EXPECT_EQ(reports, (std::vector<Report>{{1, 1, QStringLiteral("Using current application inventory")}}));
    EXPECT_TRUE(second.identifiers.contains(QStringLiteral("com.acme.quits")));
    EXPECT_TRUE(second.identifiers.contains(QStringLiteral("com.acme.started")));
    EXPECT_EQ(second.applications, first.applications);
    EXPECT_EQ(cache.cachedSnapshot(), first) << "reuse leaves the cache as it was";

    // An app added one level down leaves the fingerprint unchanged; a refresh still finds it.
    writeBundle(root(QStringLiteral("Utilities/Late.app")), QStringLiteral("com.acme.late"));
    EXPECT_EQ(ask(false).applications.size(), 1);
    // The plain request above still answers with 1 app from the kept snapshot. The refresh skips
    // that, finds 2 and puts them in its place.
    EXPECT_EQ(ask(true).applications.size(), 2);
    EXPECT_EQ(cache.cachedSnapshot()->applications.size(), 2);
}

TEST_F(IdentityCacheTest, AWalkStoppedMidwayLeavesTheCacheAsItWas)
{
    writeBundle(root(QStringLiteral("Tool.app")), QStringLiteral("com.acme.tool"));
    ask(false);
    // Copies taken before the stopped walk, to compare with what the cache holds afterwards.
    const auto keptFingerprint = cache.cachedFingerprint();
    const auto keptSnapshot = cache.cachedSnapshot();

    for (int index = 0; index < 100; ++index)
        dir.writeFile(QStringLiteral("Applications/Many/file%1").arg(index));
    // A new app in the root would change both the fingerprint and the snapshot, so storing either
    // from the stopped walk would show.
    writeBundle(root(QStringLiteral("New.app")), QStringLiteral("com.acme.new"));
    std::stop_source stopSource;
    // The stop is asked for from inside the listing of one folder, so it lands while the walk is
    // under way and not before it.
    cacheReader->onListing = [&](const QString& folder) {
        if (folder.endsWith(QLatin1String("/Many")))
            stopSource.request_stop();
    };
    EXPECT_THROW(ask(true, stopSource.get_token()), CancellationError);
    EXPECT_EQ(cache.cachedFingerprint(), keptFingerprint);
    EXPECT_EQ(cache.cachedSnapshot(), keptSnapshot);
}

TEST_F(InstalledApplicationIdentitiesTest, TheFingerprintNamesTheRootItsDateAndItsAppsInOrder)
{
    // A plain file is enough here: the fingerprint goes by names and does not look into the
    // entries. The hidden name and the folder without the ending are left out.
    dir.writeFile(QStringLiteral("Applications/b.app"));
    dir.makeDirectory(QStringLiteral("Applications/A.App"));
    dir.makeDirectory(QStringLiteral("Applications/.c.app"));
    dir.makeDirectory(QStringLiteral("Applications/Other"));
    const QStringList parts = applicationRootFingerprint(root(), reader).split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], root());
    // The date differs from run to run, so the test asks only that it reads as a number.
    bool isNumber = false;
    parts[1].toDouble(&isNumber);
    EXPECT_TRUE(isNumber) << parts[1].toStdString();
    EXPECT_EQ(parts[2], QStringLiteral("A.App,b.app"));

    const QString missing = dir.filePath(QStringLiteral("Nowhere"));
    // A missing root has a fixed word in place of its date and no names, so its later appearance
    // changes the fingerprint.
    EXPECT_EQ(applicationRootFingerprint(missing, reader), missing + QStringLiteral("|missing|"));
    // Roots are joined by line breaks in the order given, so the same roots in another order give
    // another text.
    EXPECT_EQ(applicationInventoryFingerprint({root(), missing}, reader),
              applicationRootFingerprint(root(), reader) + QLatin1Char('\n') + missing + QStringLiteral("|missing|"));
}

} // namespace
} // namespace corvane
