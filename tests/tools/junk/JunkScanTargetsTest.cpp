/*
 * Checks how the junk service plans its scan targets and how it maps a path back to the target
 * that holds it. The planning tests build folders in a temporary home through the fixture, ask for
 * the first or later phase, and compare the returned list with an exact expectation, order
 * included. The path tests go the other way: they hand over a path and expect one target or none,
 * and classify() then builds its verdict on that answer. The last test covers the rule that
 * decides which targets a scan limited to one owner enters, and needs no disk at all. Roots and
 * folders are set up before the service is first asked for.
 */
#include "JunkServiceFixture.h"

#include "tools/junk/Classification.h"
#include "tools/junk/ScanTarget.h"

#include <QDir>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using junk::ScanTarget;
using junk::ScanTargetKind;
using test::JunkServiceFixture;

// Joins the top folder's name and the cache folder's name in the expected display names, as in
// "Slack — Cache".
const QString emDash = QStringLiteral(" \u2014 ");

// Flattens each target to "name | path", plus " | owner" when there is one, so that a whole plan
// can be compared and printed as text. Kind and isSystem are not part of the text, so a test that
// cares about them has to look at the targets themselves.
QStringList describe(const QList<ScanTarget>& targets, const QString& base)
{
    QStringList lines;
    for (const ScanTarget& target : targets) {
        QString root = target.root;
        // Only roots under base are shortened; others stay absolute. With base ".../Library/",
        // ".../Library/Logs" becomes "Logs", while a Trash outside the library keeps its full
        // path. The base has to end in a slash, or the shortened path would begin with one.
        if (root.startsWith(base))
            root = root.mid(base.size());
        // The display name is left as it is, even when it is a path: a system log folder is named
        // by its own root, so its line shows the same absolute path twice.
        lines.append(target.displayName + QStringLiteral(" | ") + root
                     + (target.ownerBundleIdentifier.isEmpty() ? QString()
                                                               : QStringLiteral(" | ") + target.ownerBundleIdentifier));
    }
    return lines;
}

// Each block has its own fixture because the blocks remove or replace Library/Caches. The whole
// list is compared, so an extra target fails as surely as a missing one.
TEST(JunkScanTargetsTest, FirstPhaseTakesOnlyRealCacheFolders)
{
    {
        JunkServiceFixture fixture;
        EXPECT_EQ(fixture.service().initialScanTargets(),
                  (QList<ScanTarget>{ScanTarget::plain(fixture.home.libraryPath(QStringLiteral("Caches")),
                                                       QStringLiteral("Application and browser caches"),
                                                       ScanTargetKind::sharedCaches)}));
    }
    {
        JunkServiceFixture fixture;
        const QString darwin = fixture.home.addDirectory(fixture.root(QStringLiteral("var/folders/xy/C")));
        // The root is configured with a trailing slash but expected without it, so the planner has
        // to normalise the path before it builds the target.
        fixture.roots.darwinUserCacheURL = darwin + QLatin1Char('/');
        // A failed removal would leave the shared cache target in the plan and blur the comparison
        // below, so the block stops here in that case.
        ASSERT_TRUE(QDir(fixture.home.libraryPath(QStringLiteral("Caches"))).removeRecursively());
        EXPECT_EQ(fixture.service().initialScanTargets(),
                  (QList<ScanTarget>{ScanTarget::plain(darwin, QStringLiteral("Darwin user caches"),
                                                       ScanTargetKind::darwinUserCaches)}));
    }
    {
        // A linked Library/Caches is never walked, and there is no per-user cache folder here.
        JunkServiceFixture fixture;
        // The real folder has to go first, since the link below takes over the same path.
        ASSERT_TRUE(QDir(fixture.home.libraryPath(QStringLiteral("Caches"))).removeRecursively());
        fixture.home.addDirectory(QStringLiteral("Elsewhere"));
        fixture.home.addSymlink(QStringLiteral("Library/Caches"), fixture.home.path(QStringLiteral("Elsewhere")));
        EXPECT_TRUE(fixture.service().initialScanTargets().isEmpty());
    }
}

// Fills the home with folders that should become targets, mixed with near misses, and then checks
// the exact plan. A near miss that slips through changes the total of 14 and shifts the lines
// behind it.
TEST(JunkScanTargetsTest, LaterPhaseInOrderWithOnlyOwnedApplicationSupportCaches)
{
    JunkServiceFixture fixture;
    // Five of these thirteen folders lead to a target. "Code/Cache/js" gives the root Code/Cache,
    // not the folder below it. CacheStorage directly in Service Worker is found, but the one under
    // Deeper, a level further down, is not. The other rejected ones are the cache inside an .app
    // folder, the hidden folder, the app.corvane and com.apple folders, and NoOwner and CloudDocs.
    for (const char* folder : {
             "Code/Cache/js",
             "Code/CachedData",
             "Google/Chrome/Default/Code Cache/js",
             "Google/Chrome/Profile 1/Service Worker/CacheStorage",
             "Google/Chrome/Profile 1/Service Worker/Deeper/CacheStorage",
             "Google/Foo.app/Cache",
             "Slack/Cache",
             "app.corvane.Corvane/Cache",
             ".Hidden/Cache",
             "com.apple.something/Cache",
             "com.apple.mediaanalysisd/Cache",
             "NoOwner/Cache",
             "CloudDocs/Cache",
         })
        fixture.home.addDirectory(QStringLiteral("Library/Application Support/") + QString::fromUtf8(folder));
    // If links were followed, Slack's cache would turn up a second time under this name.
    fixture.home.addSymlink(QStringLiteral("Library/Application Support/Slack Link"),
                            fixture.home.libraryPath(QStringLiteral("Application Support/Slack")));

    // Only Safari and notes are expected back. The mail container is left out although it has a
    // Caches folder, and com.example.empty has no Caches folder to offer.
    for (const char* container : {
             "com.apple.mail/Data/Library/Caches",
             "com.apple.Safari/Data/Library/Caches",
             "com.example.notes/Data/Library/Caches",
             "com.example.empty/Data",
         })
        fixture.home.addDirectory(QStringLiteral("Library/Containers/") + QString::fromUtf8(container));
    // Points at a container that is already listed, so following it would add a third container
    // line.
    fixture.home.addSymlink(QStringLiteral("Library/Containers/com.example.link"),
                            fixture.home.libraryPath(QStringLiteral("Containers/com.example.notes")));
    // Made before DEVICE-1, yet DEVICE-1 is expected first: the device order must not depend on
    // the order of creation.
    fixture.home.addDirectory(
        QStringLiteral("Library/Developer/XCTestDevices/DEVICE-2/data/Library/Caches/com.apple.mediaanalysisd"));
    fixture.home.addDirectory(
        QStringLiteral("Library/Developer/XCTestDevices/DEVICE-1/data/Library/Caches/com.apple.mediaanalysisd"));
    // This device has a Caches folder without the media analysis folder in it, which is not enough
    // for a target.
    fixture.home.addDirectory(QStringLiteral("Library/Developer/XCTestDevices/DEVICE-3/data/Library/Caches"));
    fixture.home.addDirectory(fixture.root(QStringLiteral("Library/Caches")));
    fixture.home.addDirectory(fixture.root(QStringLiteral("Library/Logs")));
    // The test makes no .Trash, so this folder is the one expected as the Trash target.
    fixture.home.addDirectory(QStringLiteral(".local/share/Trash/files"));

    // The closing slash lets describe() cut the roots down to clean relative paths.
    const QString library = fixture.home.libraryPath() + QLatin1Char('/');
    const QStringList described = describe(fixture.service().laterScanTargets(), library);
    // 5 application support caches, 2 containers, 2 test devices, then logs, login items, system
    // caches, system logs and Trash make 14. It has to be an ASSERT, because the checks below
    // index up to targets[13]; on failure the whole plan is printed.
    ASSERT_EQ(described.size(), 14) << described.join(QLatin1Char('\n')).toStdString();
    // The owner comes from a mapping, not from the folder name: Code belongs to
    // com.microsoft.VSCode, and a cache deep under Google/Chrome to com.google.Chrome. The display
    // name keeps just the top folder and the cache folder, so the profile shows only in the path.
    EXPECT_EQ(described.mid(0, 5),
              (QStringList{
                  QStringLiteral("Code") + emDash
                      + QStringLiteral("Cache | Application Support/Code/Cache | com.microsoft.VSCode"),
                  QStringLiteral("Code") + emDash
                      + QStringLiteral("CachedData | Application Support/Code/CachedData | com.microsoft.VSCode"),
                  QStringLiteral("Google") + emDash
                      + QStringLiteral(
                          "Code Cache | Application Support/Google/Chrome/Default/Code Cache | com.google.Chrome"),
                  QStringLiteral("Google") + emDash
                      + QStringLiteral("CacheStorage | Application Support/Google/Chrome/Profile 1/Service "
                                       "Worker/CacheStorage | com.google.Chrome"),
                  QStringLiteral("Slack") + emDash
                      + QStringLiteral("Cache | Application Support/Slack/Cache | com.tinyspeck.slackmacgap"),
              }));
    // Containers come in the order the folder lists them.
    QStringList containers = described.mid(5, 2);
    containers.sort();
    EXPECT_EQ(
        containers,
        (QStringList{
            QStringLiteral("com.apple.Safari | Containers/com.apple.Safari/Data/Library/Caches | com.apple.Safari"),
            QStringLiteral(
                "com.example.notes | Containers/com.example.notes/Data/Library/Caches | com.example.notes")}));
    // These roots lie outside the user's library, so describe() leaves them absolute and the
    // expected lines need the full prefix.
    const QString rootBase = fixture.home.rootPath();
    EXPECT_EQ(described.mid(7),
              (QStringList{
                  QStringLiteral("XCTest media analysis cache | "
                                 "Developer/XCTestDevices/DEVICE-1/data/Library/Caches/com.apple.mediaanalysisd | "
                                 "com.apple.mediaanalysisd"),
                  QStringLiteral("XCTest media analysis cache | "
                                 "Developer/XCTestDevices/DEVICE-2/data/Library/Caches/com.apple.mediaanalysisd | "
                                 "com.apple.mediaanalysisd"),
                  QStringLiteral("Logs and diagnostics | Logs"),
                  QStringLiteral("Login items | LaunchAgents"),
                  QStringLiteral("System caches | ") + rootBase + QStringLiteral("/Library/Caches"),
                  rootBase + QStringLiteral("/Library/Logs | ") + rootBase + QStringLiteral("/Library/Logs"),
                  QStringLiteral("Trash | ") + fixture.home.homePath() + QStringLiteral("/.local/share/Trash/files"),
              }));
    // Plans again to check the fields that describe() drops. The indexes follow the counts above:
    // 0 starts application support, 5 the containers, 9 is the user's logs (5 + 2 + 2), 12 the
    // system logs and 13 the Trash. Index 5 holds whichever container is listed first, since both
    // have the same kind.
    const QList<ScanTarget> targets = fixture.service().laterScanTargets();
    EXPECT_EQ(targets[0].kind, ScanTargetKind::applicationSupportCache);
    EXPECT_EQ(targets[5].kind, ScanTargetKind::containerCache);
    EXPECT_EQ(targets[9].kind, ScanTargetKind::logs);
    EXPECT_FALSE(targets[9].isSystem);
    EXPECT_TRUE(targets[12].isSystem);
    EXPECT_EQ(targets[13].kind, ScanTargetKind::trash);
}

// With both Trash folders present, .Trash is the one planned, and it stays the last target.
TEST(JunkScanTargetsTest, AMacShapedHomeKeepsItsOwnTrash)
{
    JunkServiceFixture fixture;
    const QString trash = fixture.home.addDirectory(QStringLiteral(".Trash"));
    fixture.home.addDirectory(QStringLiteral(".local/share/Trash/files"));
    const QList<ScanTarget> targets = fixture.service().laterScanTargets();
    // last() must not be called on an empty list, so the test stops here if nothing was planned.
    ASSERT_FALSE(targets.isEmpty());
    EXPECT_EQ(targets.last(), ScanTarget::plain(trash, QStringLiteral("Trash"), ScanTargetKind::trash));
}

// Looks up targets for paths that this test never creates, so the answers have to come from the
// shape of the path and the configured roots, not from a folder listing.
TEST(JunkScanTargetsTest, TheTargetHoldingAPath)
{
    JunkServiceFixture fixture;
    fixture.roots.darwinUserCacheURL = fixture.root(QStringLiteral("var/folders/xy/C"));
    const QString library = fixture.home.libraryPath();
    const QString support = library + QStringLiteral("/Application Support");
    const QString home = fixture.home.homePath();
    const QString systemLog = fixture.root(QStringLiteral("private/var/log"));

    struct Case {
        QString url;
        // Empty means that no target holds the path.
        std::optional<ScanTarget> expected;
    };
    // A target holds what lies below its root, not the root itself: Library/Caches/com.example/x
    // is found, Library/Caches alone is not. Names differ from the planned ones: "Caches" instead
    // of "Application and browser caches", and "Code" without the cache folder. The planner's
    // exclusions hold here too, for NoOwner, com.apple.something and a CacheStorage nested too
    // deep. The last path starts with Library/Caches but leaves it through "..", so a bare prefix
    // test would wrongly accept it.
    const Case cases[] = {
        {library + QStringLiteral("/Caches/com.example/x"),
         ScanTarget::plain(library + QStringLiteral("/Caches"), QStringLiteral("Caches"),
                           ScanTargetKind::sharedCaches)},
        {library + QStringLiteral("/Caches"), std::nullopt},
        {*fixture.roots.darwinUserCacheURL + QStringLiteral("/clang/x"),
         ScanTarget::plain(*fixture.roots.darwinUserCacheURL, QStringLiteral("Darwin user caches"),
                           ScanTargetKind::darwinUserCaches)},
        {support + QStringLiteral("/Code/Cache/js/x"),
         ScanTarget::applicationSupportCache(support + QStringLiteral("/Code/Cache"), QStringLiteral("Code"),
                                             QStringLiteral("com.microsoft.VSCode"))},
        {support + QStringLiteral("/Google/Chrome/Profile 1/Service Worker/CacheStorage/x"),
         ScanTarget::applicationSupportCache(
             support + QStringLiteral("/Google/Chrome/Profile 1/Service Worker/CacheStorage"), QStringLiteral("Google"),
             QStringLiteral("com.google.Chrome"))},
        {support + QStringLiteral("/Google/Chrome/Profile 1/Service Worker/Deeper/Deepest/CacheStorage/x"),
         std::nullopt},
        {support + QStringLiteral("/Code/Cache"), std::nullopt},
        {support + QStringLiteral("/com.apple.something/Cache/x"), std::nullopt},
        {support + QStringLiteral("/NoOwner/Cache/x"), std::nullopt},
        {library + QStringLiteral("/Containers/X/Data/Library/Caches/Y"),
         ScanTarget::containerCache(library + QStringLiteral("/Containers/X/Data/Library/Caches"), QStringLiteral("X"),
                                    QStringLiteral("X"))},
        {library + QStringLiteral("/Containers/X/Data/Library/Caches"), std::nullopt},
        {library + QStringLiteral("/Containers/X/Data/Library/Preferences/Y"), std::nullopt},
        {library + QStringLiteral("/Developer/XCTestDevices/D/data/Library/Caches/com.apple.mediaanalysisd/x"),
         ScanTarget::containerCache(
             library + QStringLiteral("/Developer/XCTestDevices/D/data/Library/Caches/com.apple.mediaanalysisd"),
             QStringLiteral("XCTest media analysis cache"), QStringLiteral("com.apple.mediaanalysisd"))},
        {library + QStringLiteral("/Logs/Notes/a.log"),
         ScanTarget::logs(library + QStringLiteral("/Logs"), QStringLiteral("Logs"), false)},
        {library + QStringLiteral("/LaunchAgents/a.plist"),
         ScanTarget::plain(library + QStringLiteral("/LaunchAgents"), QStringLiteral("Login items"),
                           ScanTargetKind::brokenLoginItems)},
        {fixture.root(QStringLiteral("Library/Caches/siritts/x")),
         ScanTarget::plain(fixture.root(QStringLiteral("Library/Caches")), QStringLiteral("System caches"),
                           ScanTargetKind::systemCaches)},
        {systemLog + QStringLiteral("/install.log"), ScanTarget::logs(systemLog, systemLog, true)},
        {home + QStringLiteral("/.Trash/old"),
         ScanTarget::plain(home + QStringLiteral("/.Trash"), QStringLiteral("Trash"), ScanTargetKind::trash)},
        {home + QStringLiteral("/.local/share/Trash/files/old"),
         ScanTarget::plain(home + QStringLiteral("/.local/share/Trash/files"), QStringLiteral("Trash"),
                           ScanTargetKind::trash)},
        {home + QStringLiteral("/Documents/report.pdf"), std::nullopt},
        {library + QStringLiteral("/Caches/../Preferences/x"), std::nullopt},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.url.toStdString());
        // EXPECT rather than ASSERT, so one wrong path doesn't hide the results of the later ones;
        // the trace names the path that failed.
        EXPECT_EQ(fixture.service().scanTargetContaining(example.url), example.expected);
    }

    // Classifying today: the target's verdict, with its root as the allowed root.
    const QString containers = library + QStringLiteral("/Containers/");
    // The path has the shape of a container cache, but this container gets no verdict, just as the
    // planner above leaves it out.
    EXPECT_EQ(fixture.service().classify(containers + QStringLiteral("com.apple.mail/Data/Library/Caches/x")),
              std::nullopt);
    // A com.apple container that does get a verdict, and as a developer cache. The last field is
    // the container's Caches folder, not the path that was asked about.
    EXPECT_EQ(fixture.service().classify(
                  containers + QStringLiteral("com.apple.CoreDevice.CoreDeviceService/Data/Library/Caches/x")),
              (junk::Classification{
                  JunkCleanupCategory::developerCaches, QStringLiteral("com.apple.CoreDevice.CoreDeviceService"),
                  containers + QStringLiteral("com.apple.CoreDevice.CoreDeviceService/Data/Library/Caches")}));
    // No target holds this path, so there is nothing to classify.
    EXPECT_EQ(fixture.service().classify(home + QStringLiteral("/Documents/report.pdf")), std::nullopt);
}

// Calls the rule directly on hand-made targets. The short roots such as "/s" are only fillers;
// kind and owner make the difference between the cases.
TEST(JunkScanTargetsTest, WhichTargetsAScanLimitedToOneOwnerEnters)
{
    const QString chrome = QStringLiteral("com.google.Chrome");
    const ScanTarget supportChrome =
        ScanTarget::applicationSupportCache(QStringLiteral("/s"), QStringLiteral("Google"), chrome);
    const ScanTarget container = ScanTarget::containerCache(QStringLiteral("/c"), QStringLiteral("com.example.notes"),
                                                            QStringLiteral("com.example.notes"));
    struct Case {
        ScanTarget target;
        // Empty stands for a scan that isn't limited to an owner.
        std::optional<QString> owner;
        bool expected;
    };
    // Shared and Darwin caches mix many owners, so they are entered for whichever one is asked
    // for. Trash, logs, login items and system caches are passed over once an owner is given;
    // without one the Trash is entered again. Targets with an owner compare it: Chrome's cache
    // also accepts com.google.Chrome.helper but not Slack's identifier, and the notes container
    // refuses com.example.other.
    const Case cases[] = {
        {ScanTarget::plain(QStringLiteral("/t"), QStringLiteral("Trash"), ScanTargetKind::trash),
         QStringLiteral("com.example.notes"), false},
        {ScanTarget::plain(QStringLiteral("/t"), QStringLiteral("Trash"), ScanTargetKind::trash), std::nullopt, true},
        {ScanTarget::plain(QStringLiteral("/c"), QStringLiteral("Caches"), ScanTargetKind::sharedCaches),
         QStringLiteral("anything.at.all"), true},
        {ScanTarget::plain(QStringLiteral("/d"), QStringLiteral("Darwin"), ScanTargetKind::darwinUserCaches),
         QStringLiteral("anything.at.all"), true},
        {ScanTarget::logs(QStringLiteral("/l"), QStringLiteral("Logs"), false), chrome, false},
        {ScanTarget::plain(QStringLiteral("/a"), QStringLiteral("Login items"), ScanTargetKind::brokenLoginItems),
         chrome, false},
        {ScanTarget::plain(QStringLiteral("/s"), QStringLiteral("System"), ScanTargetKind::systemCaches), chrome,
         false},
        {supportChrome, QStringLiteral("com.google.Chrome.helper"), true},
        {supportChrome, QStringLiteral("com.tinyspeck.slackmacgap"), false},
        {container, QStringLiteral("com.example.notes"), true},
        {container, QStringLiteral("com.example.other"), false},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.target.displayName.toStdString() + " "
                     + example.owner.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(JunkCleanupService::targetMayHoldOwner(example.target, example.owner), example.expected);
    }
}

} // namespace
} // namespace corvane
