/*
 * Runs the list of installed applications and the file inspector against a home folder built on
 * disk. Listing gives summaries without sizes; a descriptor from that list then goes to
 * measuredSummary, which measures the bundle and, if the scope asks for it, the related library
 * data. The service's folder listing and its lookup of running applications are replaceable
 * members, which tests set before they list in order to produce errors or a fixed answer. The
 * inspector tests compare its sizes with what the file system reports and with the measure used
 * for the list.
 */
#include "tools/applications/InstalledApplicationInventoryService.h"

#include "cleanup/removal/FileReadError.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/foundation/AppError.h"
#include "support/HomeFixture.h"
#include "support/PoisonedPropertyList.h"
#include "tools/applications/FastAllocatedSize.h"
#include "tools/applications/LocalApplicationFileInspector.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::AppBundleDescription;
using test::HomeFixture;
using test::plistXml;

// Keeps the order and the repetitions of the list, so a comparison also checks sorting and
// duplicates.
QStringList names(const QList<InstalledApplicationSummary>& summaries)
{
    QStringList result;
    for (const InstalledApplicationSummary& summary : summaries)
        result.append(summary.application.displayName);
    return result;
}

// The id of a summary is the path of its bundle, which is why it can be compared with paths.
QStringList paths(const QList<InstalledApplicationSummary>& summaries)
{
    QStringList result;
    for (const InstalledApplicationSummary& summary : summaries)
        result.append(summary.id());
    return result;
}

// Measures the bundle alone unless a test asks for library data, and takes the library folder from
// the fixture, so the user's own library is not involved.
InstalledApplicationInventoryService service(const HomeFixture& home, QStringList roots,
                                             RelatedDataScope scope = RelatedDataScope::bundleOnly)
{
    return InstalledApplicationInventoryService::make(std::move(roots), home.libraryPath(), scope);
}

// Of seven bundles and one link, three are listed. Tool lies one folder too deep, Anonymous has no
// identifier, Linked is a link and .Hidden is hidden.
TEST(InstalledApplicationInventory, ListsDirectChildrenOncePerPathSortedByNameThenPath)
{
    HomeFixture home;
    const QString applications = home.applicationsPath();
    const QString homeApplications = home.addDirectory(QStringLiteral("Applications"));
    home.addApplication({.name = QStringLiteral("Tool"),
                         .bundleIdentifier = QStringLiteral("com.example.tool"),
                         .parentFolder = home.addDirectory(applications + QStringLiteral("/Utilities"))});
    home.addApplication({.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    // The ending is recognized whatever its case, and the listed path keeps the spelling found on
    // disk.
    QFile::rename(applications + QStringLiteral("/Viewer.app"), applications + QStringLiteral("/Viewer.APP"));
    home.addApplication({.name = QStringLiteral("Notes"), .bundleIdentifier = QStringLiteral("com.example.notes")});
    home.addApplication({.name = QStringLiteral("Notes"),
                         .bundleIdentifier = QStringLiteral("com.other.notes"),
                         .parentFolder = homeApplications});
    home.addApplication({.name = QStringLiteral("Anonymous"), .bundleIdentifier = QString()});
    home.addSymlink(applications + QStringLiteral("/Linked.app"), applications + QStringLiteral("/Viewer.APP"));
    home.addApplication({.name = QStringLiteral(".Hidden"), .bundleIdentifier = QStringLiteral("com.example.hidden")});

    QStringList discovered;
    // The Applications folder is given twice, the second time with a trailing slash. Its bundles
    // must still be listed and reported once each.
    const QList<InstalledApplicationSummary> listed =
        service(home, {applications, applications + QStringLiteral("/"), homeApplications})
            .installedApplications(
                [&](const InstalledApplicationSummary& summary) { discovered.append(summary.id()); });

    // The two applications named Notes have different identifiers and paths, so both stay; their
    // paths settle the order between equal names.
    EXPECT_EQ(names(listed), (QStringList{QStringLiteral("Notes"), QStringLiteral("Notes"), QStringLiteral("Viewer")}));
    EXPECT_EQ(paths(listed),
              (QStringList{applications + QStringLiteral("/Notes.app"), homeApplications + QStringLiteral("/Notes.app"),
                           applications + QStringLiteral("/Viewer.APP")}));
    // The callback is called once for each listed application, and not for bundles that are left
    // out.
    EXPECT_EQ(discovered.size(), 3);
    EXPECT_FALSE(discovered.contains(applications + QStringLiteral("/Anonymous.app")));
    for (const InstalledApplicationSummary& summary : listed) {
        // Here a size of 0 means not measured yet, and this flag is what tells it from a measured
        // zero.
        EXPECT_FALSE(summary.sizesAreCalculated);
        EXPECT_EQ(summary.applicationSize, 0);
        EXPECT_EQ(summary.application.codeSignatureStatus, ApplicationCodeSignatureStatus::unavailable);
        EXPECT_EQ(summary.application.installSource, ApplicationInstallSource::unknown);
    }
}

TEST(InstalledApplicationInventory, SkipsRootsThatAreMissingOrLinks)
{
    HomeFixture home;
    home.addApplication({.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    // The link leads to a folder that does hold an application, so an empty list shows that a
    // linked root is not followed.
    const QString linkedRoot = home.addSymlink(QStringLiteral("LinkedApplications"), home.applicationsPath());

    // A missing root is passed over without an error, unlike a root that exists and cannot be
    // listed.
    EXPECT_TRUE(service(home, {linkedRoot, home.path(QStringLiteral("Missing"))}).installedApplications().isEmpty());
}

TEST(InstalledApplicationInventory, MarksApplicationsThatRun)
{
    HomeFixture home;
    home.addApplication({.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    home.addApplication({.name = QStringLiteral("Notes"), .bundleIdentifier = QStringLiteral("com.example.notes")});
    InstalledApplicationInventoryService inventory = service(home, {home.applicationsPath()});
    // Replaces the lookup of running applications with a fixed set, so the result does not depend
    // on what runs on the machine. Applications are matched by bundle identifier.
    inventory.runningBundleIdentifiers = [] { return QSet<QString>{QStringLiteral("com.example.viewer")}; };

    const QList<InstalledApplicationSummary> listed = inventory.installedApplications();
    ASSERT_EQ(listed.size(), 2);
    // The list is sorted by name, so Notes is at 0 and Viewer, the running one, at 1.
    EXPECT_FALSE(listed[0].application.isRunning);
    EXPECT_TRUE(listed[1].application.isRunning);
}

TEST(InstalledApplicationInventory, FailedListingNamesTheFolderAndTheReason)
{
    HomeFixture home;
    home.addApplication({.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    InstalledApplicationInventoryService inventory = service(home, {home.applicationsPath()});
    // The function returns an errno value, with 0 for success. Here the whole folder fails, which
    // must end the listing with an error and not give a short or empty list.
    inventory.listFolder = [](const QString&, QList<FolderChild>*) { return EACCES; };

    try {
        inventory.installedApplications();
        // Reached only if nothing was thrown; without it a listing that succeeds would pass.
        FAIL() << "the listing should fail";
    } catch (const FileReadError& error) {
        EXPECT_EQ(error.path(), home.applicationsPath());
        EXPECT_TRUE(error.description().contains(home.applicationsPath()));
        // This is the system's text for EACCES, so the error number has to survive up to the
        // description.
        EXPECT_TRUE(error.description().contains(QStringLiteral("Permission denied")));
    }
}

// Separates a failed folder from a failed entry: the listing itself succeeds, and the error
// belongs to one child. ENOENT means that the entry vanished in between and is ignored, while
// another error is thrown, so the list is not silently incomplete.
TEST(InstalledApplicationInventory, EntryGoneSinceTheListingIsPassedOverOtherUnreadableEntriesFail)
{
    HomeFixture home;
    home.addApplication({.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    InstalledApplicationInventoryService inventory = service(home, {home.applicationsPath()});
    // The lambda below captures this by reference, so changing it later changes what the next
    // listing reports.
    int entryError = ENOENT;
    inventory.listFolder = [&](const QString&, QList<FolderChild>* children) {
        FolderChild gone;
        gone.name = QStringLiteral("Gone.app");
        gone.errorCode = entryError;
        *children = {gone};
        return 0;
    };
    EXPECT_TRUE(inventory.installedApplications().isEmpty());

    entryError = EIO;
    EXPECT_THROW(inventory.installedApplications(), FileReadError);
}

TEST(InstalledApplicationInventory, ABundleWhoseInfoPlistHoldsNulIsLeftOutAsUnreadable)
{
    HomeFixture home;
    home.addApplication({.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    // The NUL stands once in a key and once in a value, as either one must make the property list
    // unreadable.
    const QByteArray poisoned[] = {
        test::binaryPlistEntry(test::textWithNul(), QStringLiteral("x")),
        test::binaryPlistEntry(QStringLiteral("CFBundleName"), test::textWithNul()),
    };
    for (int index = 0; index < 2; ++index) {
        const QString bundle = home.addApplication(
            {.name = QStringLiteral("Poisoned%1").arg(index), .bundleIdentifier = QStringLiteral("com.example.p")});
        // Replaces the valid Info.plist that addApplication wrote; the rest of the bundle stays as
        // it was.
        home.addFile(bundle + QStringLiteral("/Contents/Info.plist"), poisoned[index]);
        EXPECT_FALSE(ApplicationBundle::open(bundle)) << index;
    }
    // The same form without the NUL is read.
    const QString plain = home.addApplication({.name = QStringLiteral("Plain"), .bundleIdentifier = QString()});
    // This property list holds a name and no identifier. The bundle can therefore be opened, but
    // it is not listed.
    home.addFile(plain + QStringLiteral("/Contents/Info.plist"),
                 test::binaryPlistEntry(QStringLiteral("CFBundleName"), QStringLiteral("\u00e9x")));
    ASSERT_TRUE(ApplicationBundle::open(plain));
    EXPECT_EQ(ApplicationBundle::open(plain)->info.bundleName(), QStringLiteral("\u00e9x"));

    // One unreadable bundle does not end the listing: Viewer is still found beside the two
    // poisoned bundles and Plain.
    EXPECT_EQ(names(service(home, {home.applicationsPath()}).installedApplications()),
              QStringList{QStringLiteral("Viewer")});
}

// One row: the entries that make up the whole Info.plist, and the name expected from them.
struct DisplayNameCase {
    const char* name;
    test::PlistEntries info;
    QString expected;
};

TEST(InstalledApplicationInventory, DisplayNameFromInfoOrFileName)
{
    // The display name wins if it is a string, even an empty one. The number 3 is not a string, so
    // the bundle name is used instead. With neither, the file name is used without its last
    // ending: My.Viewer.app becomes My.Viewer, and the inner dot stays.
    const QList<DisplayNameCase> cases = {
        {"empty display name counts",
         {{QStringLiteral("CFBundleDisplayName"), QString()}, {QStringLiteral("CFBundleName"), QStringLiteral("Name")}},
         QString()},
        {"display name first",
         {{QStringLiteral("CFBundleDisplayName"), QStringLiteral("Shown")},
          {QStringLiteral("CFBundleName"), QStringLiteral("Name")}},
         QStringLiteral("Shown")},
        {"bundle name next",
         {{QStringLiteral("CFBundleDisplayName"), 3}, {QStringLiteral("CFBundleName"), QStringLiteral("Name")}},
         QStringLiteral("Name")},
        {"file name without .app",
         {{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.x")}},
         QStringLiteral("My.Viewer")},
    };
    for (const DisplayNameCase& c : cases) {
        // A new home for each row, so the same bundle path can be used again without remains of
        // the row before.
        HomeFixture home;
        const QString bundle = home.applicationsPath() + QStringLiteral("/My.Viewer.app");
        home.addFile(bundle + QStringLiteral("/Contents/Info.plist"), plistXml(c.info));
        const std::optional<ApplicationBundle> opened = ApplicationBundle::open(bundle);
        // The value is dereferenced on the next line, so a bundle that does not open must end the
        // test here.
        ASSERT_TRUE(opened) << c.name;
        EXPECT_EQ(InstalledApplicationInventoryService::applicationDisplayName(*opened, bundle), c.expected) << c.name;
    }
}

// Three library places carry the application's identifier: a preferences file of 5000 bytes, a
// cache of 9000 and a log folder that is only a link. The first two count, which makes two
// locations and at least 14000 bytes.
TEST(InstalledApplicationInventory, MeasuredSummaryCountsExistingLibraryPlacesButNoLinks)
{
    HomeFixture home;
    const QString bundle = home.addApplication(
        {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    home.addFile(QStringLiteral("Library/Preferences/com.example.viewer.plist"), QByteArray(5000, 'p'));
    home.addFile(QStringLiteral("Library/Caches/com.example.viewer/cache.db"), QByteArray(9000, 'c'));
    home.addDirectory(QStringLiteral("Elsewhere"));
    home.addFile(QStringLiteral("Elsewhere/big"), QByteArray(20000, 'l'));
    // The link leads to a file of 20000 bytes, large enough to show in the total if the link were
    // followed.
    home.addSymlink(QStringLiteral("Library/Logs/com.example.viewer"), home.path(QStringLiteral("Elsewhere")));

    const InstalledApplicationInventoryService withData =
        service(home, {home.applicationsPath()}, RelatedDataScope::withLibraryData);
    const QList<InstalledApplicationSummary> listed = withData.installedApplications();
    ASSERT_EQ(listed.size(), 1);

    const std::optional<InstalledApplicationSummary> measured = withData.measuredSummary(listed[0].application);
    ASSERT_TRUE(measured);
    EXPECT_TRUE(measured->sizesAreCalculated);
    EXPECT_GT(measured->applicationSize, 0);
    EXPECT_EQ(measured->relatedDataLocationCount, 2);
    // The size may exceed the 14000 bytes of content, because disk space is given out in whole
    // blocks, so a range is checked. Following the link would add 20000 and reach the upper limit.
    EXPECT_GE(measured->relatedDataSize, 14000);
    EXPECT_LT(measured->relatedDataSize, 20000 + 14000);

    // With the narrower scope the bundle is measured the same way, and the related data stays at
    // zero although it exists on disk.
    const std::optional<InstalledApplicationSummary> bundleOnly =
        service(home, {home.applicationsPath()}).measuredSummary(listed[0].application);
    ASSERT_TRUE(bundleOnly);
    EXPECT_EQ(bundleOnly->applicationSize, measured->applicationSize);
    EXPECT_EQ(bundleOnly->relatedDataSize, 0);
    EXPECT_EQ(bundleOnly->relatedDataLocationCount, 0);

    InstalledApplicationDescriptor gone = listed[0].application;
    // A descriptor without a bundle path cannot be measured, and the answer is an empty optional,
    // not a summary full of zeros.
    gone.bundleURL = QString();
    EXPECT_FALSE(withData.measuredSummary(gone));
    Q_UNUSED(bundle);
}

// The list's size of an app is what its uninstall would free: a place with a link inside is
// left out as the uninstaller leaves it, but a container, which it takes whole, is counted.
TEST(InstalledApplicationInventory, MeasuredSummaryLeavesOutAPlaceTheUninstallerWouldNotTake)
{
    struct Case {
        const char* name;
        const char* place;
        bool linkInside;
        bool counted;
    };
    // The second and third rows differ only in the kind of place, so the link alone does not
    // decide. A place is counted whole or not at all: with the link inside, the cache loses its
    // 9000 bytes of plain data too.
    const Case cases[] = {
        {"a cache folder", "Library/Caches/com.example.viewer", false, true},
        {"a cache folder with a link inside", "Library/Caches/com.example.viewer", true, false},
        {"a container with a link inside", "Library/Containers/com.example.viewer", true, true},
    };
    for (const Case& c : cases) {
        // Adds the row's name to failure messages, since the assertions below do not print it.
        SCOPED_TRACE(c.name);
        HomeFixture home;
        home.addApplication(
            {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
        const QString place = QString::fromLatin1(c.place);
        home.addFile(place + QStringLiteral("/data.db"), QByteArray(9000, 'c'));
        if (c.linkInside) {
            home.addFile(QStringLiteral("Elsewhere/big"), QByteArray(20000, 'l'));
            // The target lies outside the place, so removing the place would not free its 20000
            // bytes.
            home.addSymlink(place + QStringLiteral("/outside"), home.path(QStringLiteral("Elsewhere")));
        }
        const InstalledApplicationInventoryService withData =
            service(home, {home.applicationsPath()}, RelatedDataScope::withLibraryData);
        const QList<InstalledApplicationSummary> listed = withData.installedApplications();
        ASSERT_EQ(listed.size(), 1);
        const std::optional<InstalledApplicationSummary> measured = withData.measuredSummary(listed[0].application);
        ASSERT_TRUE(measured);
        // The location count is exact, whereas the size below is a lower bound because it depends
        // on the block size of the disk.
        EXPECT_EQ(measured->relatedDataLocationCount, c.counted ? 1 : 0);
        if (c.counted)
            EXPECT_GE(measured->relatedDataSize, 9000);
        else
            EXPECT_EQ(measured->relatedDataSize, 0);
    }
}

// Gives the disk space of one entry. It uses lstat, so for a link it measures the link itself and
// not the target. If the call fails, the test is marked as failed and the zeroed structure gives
// 0.
qint64 blocksOf(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    // st_blocks counts units of 512 bytes here, whatever block size the file system uses.
    return static_cast<qint64>(info.st_blocks) * 512;
}

TEST(LocalApplicationFileInspector, LeavesEmbeddedBundlesOutAndGivesStableIdentity)
{
    HomeFixture home;
    const QString bundle = home.addApplication(
        {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    // An application inside the bundle. Its 50000 bytes must not show up in the sizes checked
    // below.
    home.addFile(bundle + QStringLiteral("/Contents/Helpers/Agent.app/Contents/MacOS/Agent"), QByteArray(50000, 'a'));
    // Even a link that stays inside the bundle sets containsSymbolicLink, while its own size is
    // not added to the sums.
    home.addSymlink(bundle + QStringLiteral("/Contents/Resources/current"), QStringLiteral("../MacOS"));
    const QString info = bundle + QStringLiteral("/Contents/Info.plist");
    const QString program = bundle + QStringLiteral("/Contents/MacOS/Viewer");

    const LocalApplicationFileInspector inspector;
    // The trailing slash is removed from the reported path, so both inspections give the same url.
    const ApplicationFileCandidate first = inspector.inspect(bundle + QStringLiteral("/"));
    const ApplicationFileCandidate second = inspector.inspect(bundle);

    EXPECT_EQ(first.url, bundle);
    // Info.plist and the program are all that counts here; the embedded application and the link
    // add nothing.
    EXPECT_EQ(first.allocatedSize, blocksOf(info) + blocksOf(program));
    EXPECT_EQ(first.logicalSize, QFileInfo(info).size() + QFileInfo(program).size());
    EXPECT_FALSE(first.isSymbolicLink);
    EXPECT_TRUE(first.containsSymbolicLink);
    // The id is new with every inspection and cannot be used to recognize a place. The volume and
    // file identifiers stay the same, and the footprint uses them to find duplicates.
    EXPECT_NE(first.id, second.id);
    // An id equal to its own upper case has no lower-case letters, which fixes the form in which
    // ids are written.
    EXPECT_EQ(first.id, first.id.toUpper());
    EXPECT_TRUE(first.volumeIdentifier && first.fileResourceIdentifier);
    EXPECT_EQ(first.volumeIdentifier, second.volumeIdentifier);
    EXPECT_EQ(first.fileResourceIdentifier, second.fileResourceIdentifier);
}

TEST(LocalApplicationFileInspector, AFileWithTwoNamesCountsOnceAsInTheApplicationsList)
{
    HomeFixture home;
    const QString bundle = home.addApplication(
        {.name = QStringLiteral("Linked"), .bundleIdentifier = QStringLiteral("com.example.linked")});
    const QString shared = home.addFile(bundle + QStringLiteral("/Contents/Resources/a.bin"), QByteArray(9000, 'a'));
    const QString twin = bundle + QStringLiteral("/Contents/Resources/b.bin");
    // A hard link gives one file a second name. Both names share the same blocks, so adding up
    // both would promise space that is not there.
    ASSERT_EQ(::link(QFile::encodeName(shared).constData(), QFile::encodeName(twin).constData()), 0);

    const ApplicationFileCandidate inspected = LocalApplicationFileInspector().inspect(bundle);
    // This is the other way of measuring a bundle. The two must agree, or the list and the
    // uninstaller would show different sizes for one application.
    const std::optional<FastAllocatedSize::Result> listed = FastAllocatedSize::measure(QFile::encodeName(bundle));
    ASSERT_TRUE(listed);
    EXPECT_EQ(inspected.allocatedSize, listed->bytes);
    // The shared file adds 9000 once; counted by name it would add 18000.
    EXPECT_EQ(inspected.logicalSize,
              QFileInfo(bundle + QStringLiteral("/Contents/Info.plist")).size()
                  + QFileInfo(bundle + QStringLiteral("/Contents/MacOS/Linked")).size() + 9000);
}

TEST(LocalApplicationFileInspector, FileAndLinkGiveTheirOwnSizes)
{
    HomeFixture home;
    const QString file = home.addFile(QStringLiteral("data.bin"), QByteArray(7000, 'd'));
    const QString link = home.addSymlink(QStringLiteral("data.link"), file);
    const LocalApplicationFileInspector inspector;

    const ApplicationFileCandidate measuredFile = inspector.inspect(file);
    // The logical size is the exact length of the content, while the allocated size comes from the
    // blocks on disk.
    EXPECT_EQ(measuredFile.logicalSize, 7000);
    EXPECT_EQ(measuredFile.allocatedSize, blocksOf(file));
    EXPECT_FALSE(measuredFile.containsSymbolicLink);

    const ApplicationFileCandidate measuredLink = inspector.inspect(link);
    // A link's own length is the length of the path it stores, counted in bytes and not in
    // characters, hence the conversion to UTF-8.
    EXPECT_EQ(measuredLink.logicalSize, file.toUtf8().size());
    EXPECT_EQ(measuredLink.allocatedSize, blocksOf(link));
    EXPECT_TRUE(measuredLink.isSymbolicLink);
    // A place that is a link also counts as containing one, so a check of this flag alone covers
    // both.
    EXPECT_TRUE(measuredLink.containsSymbolicLink);

    // A missing path is an error and not a candidate of size zero.
    EXPECT_THROW(inspector.inspect(home.path(QStringLiteral("missing"))), FileReadError);
}

TEST(LocalApplicationFileInspector, StopsWhenAsked)
{
    HomeFixture home;
    // The stop has to be noticed within these 130 files. A walk that reached the end first would
    // return a size and fail the test.
    for (int index = 0; index < 130; ++index)
        home.addFile(QStringLiteral("many/") + QString::number(index));
    std::stop_source stop;
    // The stop is requested before the inspection starts, so the result does not depend on timing
    // between threads.
    stop.request_stop();
    // Stopping throws and gives no partial size, which could be taken for a complete one.
    EXPECT_THROW(LocalApplicationFileInspector().inspect(home.path(QStringLiteral("many")), stop.get_token()),
                 CancellationError);
}

} // namespace
} // namespace corvane
