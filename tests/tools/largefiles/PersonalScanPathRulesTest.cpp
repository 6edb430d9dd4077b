/*
 * Checks the rules that decide which folders a large-file scan enters, which files count and how
 * hits are grouped, mostly through tables of named cases. Folder and file rules exist in two
 * forms, one fed by directory listings and one by disk index records, and several tests expect the
 * same verdict from both. The folder rules return an optional bool: nullopt means the folder is
 * passed over, while a value means it is entered and says whether its contents lie inside a
 * project. That value serves as the inside argument one level further down. The closing tests
 * cover folder lookup on a real temporary directory and the ending of access through recorded
 * callbacks.
 */
#include "tools/largefiles/PersonalScanPathRules.h"
#include "access/AuthorizedScanRoot.h"
#include "access/Bookmark.h"
#include "disk/DiskIndexFileHit.h"
#include "disk/DiskIndexFolder.h"
#include "support/FileEntries.h"
#include "support/TemporaryDirectory.h"
#include "tools/largefiles/PersonalScanFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace corvane;

namespace {

// Fields other than name and type keep their defaults, so a test that needs a mount point or an
// error sets it on the returned entry.
VevirOduzDirectoryEntry listedEntry(const char* name, VevirOduzEntryType type = VevirOduzEntryType::directory)
{
    VevirOduzDirectoryEntry entry;
    entry.name = EntryName(QByteArray(name));
    entry.type = type;
    return entry;
}

// Every entry is a plain file, even for names like App.xcworkspace, so a marker found in such a
// listing was recognised by name and not by entry type.
std::vector<VevirOduzDirectoryEntry> listingOf(std::initializer_list<const char*> names)
{
    std::vector<VevirOduzDirectoryEntry> entries;
    for (const char* name : names)
        entries.push_back(listedEntry(name, VevirOduzEntryType::file));
    return entries;
}

// Needs at least one component, because back() on an empty vector is undefined. The last component
// becomes the folder's name and the ones before it are its parents.
DiskIndexFolder indexedFolder(std::vector<QByteArray> relativeComponents, bool isProjectRoot = false)
{
    DiskIndexFolder folder;
    // Copied before the vector is moved from; in the other order back() would read a moved-from
    // vector.
    folder.name = relativeComponents.back();
    folder.relativeComponents = std::move(relativeComponents);
    folder.isProjectRoot = isProjectRoot;
    return folder;
}

// Like indexedFolder, it needs a non-empty path and takes the name before the move. The sizes
// default to zero for tests that look at the path alone.
DiskIndexFileHit indexHit(std::vector<QByteArray> relativeComponents, qint64 logicalSize = 0, qint64 allocatedSize = 0)
{
    DiskIndexFileHit hit;
    hit.file.name = relativeComponents.back();
    hit.file.logicalSize = logicalSize;
    hit.file.allocatedSize = allocatedSize;
    hit.relativeComponents = std::move(relativeComponents);
    return hit;
}

} // namespace

TEST(PersonalScanPathRules, NameSetsAreLowerCaseAndNested)
{
    const std::span<const std::string_view> sets[] = {mediaLibraryExtensions(),   projectPackageExtensions(),
                                                      alwaysSkippedFolderNames(), projectBuildFolderNames(),
                                                      projectMarkerNames(),       buildArtefactExtensions()};
    // Expected member counts, in the same order as sets. Adding or removing a name in one of the
    // sets means changing its count here too.
    const size_t sizes[] = {2, 15, 8, 16, 15, 13};
    for (size_t index = 0; index < std::size(sets); ++index) {
        EXPECT_EQ(sets[index].size(), sizes[index]) << "set " << index;
        for (std::string_view member : sets[index])
            EXPECT_TRUE(std::none_of(member.begin(), member.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
                << member;
    }
    // Being inside a project may only add skipped names: a folder refused everywhere must also be
    // in the project set, or it would become enterable once a project starts.
    for (std::string_view name : alwaysSkippedFolderNames()) {
        const auto build = projectBuildFolderNames();
        EXPECT_NE(std::find(build.begin(), build.end(), name), build.end()) << name;
    }
}

// Every folder rule at once: the walk's verdict on a listed folder and the index's on an
// indexed folder of the same name, outside and inside a project.
TEST(PersonalScanPathRules, FoldersEnteredOutsideAndInsideProjects)
{
    struct Case {
        const char* name;
        bool enteredOutside;
        bool enteredInside;
    };
    // The near misses pin how names match. "JDK-21" is refused but "openjdk-17" is entered, so the
    // text must not match in mid-name; "Flutter" is refused but "flutter-tools" is not. Mixed case
    // such as "Node_Modules" shows that letter case is ignored.
    const Case cases[] = {
        {"Documents", true, true},
        {"Node_Modules", false, false},
        {"Pods", false, false},
        {"DerivedData", false, false},
        {"build", true, false},
        {"dist", true, false},
        {"out", true, false},
        {"target", true, false},
        {"Caches", true, false},
        {"jdk-17.0.2.jdk", false, false},
        {"JDK-21", false, false},
        {"openjdk-17", true, true},
        {"Flutter", false, false},
        {"flutter-tools", true, true},
        {"android-sdk", false, false},
        {"Photos Library.photoslibrary", false, false},
        {"Music.musiclibrary", false, false},
        {"Tool.app", true, false},
        {"Kit.framework", true, false},
        {"Model.MLMODELC", true, false},
        {".cache", false, false},
        {"Library", true, true}, // only the home folder's own Library is passed over
    };
    for (const Case& c : cases) {
        for (const bool inside : {false, true}) {
            const bool expected = inside ? c.enteredInside : c.enteredOutside;
            // An entered folder hands back the flag it was given, since its name alone starts no
            // project. "Documents" outside gives an optional holding false, which still means
            // entered and differs from nullopt.
            const std::optional<bool> walked = walkEntersFolder(listedEntry(c.name), inside, false);
            EXPECT_EQ(walked, expected ? std::optional<bool>(inside) : std::nullopt)
                << c.name << (inside ? " inside" : " outside");
            // The folder sits below "Work" and the rule is built with false, so the exception for
            // the home folder's Library cannot affect the result.
            const std::optional<bool> indexed = IndexDescendRule{false}(indexedFolder({"Work", c.name}), inside);
            EXPECT_EQ(indexed, expected ? std::optional<bool>(inside) : std::nullopt)
                << c.name << (inside ? " inside, indexed" : " outside, indexed");
        }
    }
}

TEST(PersonalScanPathRules, WalkPassesOverWhatItNeverEnters)
{
    struct Case {
        const char* name;
        VevirOduzDirectoryEntry entry;
        bool listsHomeRoot;
        bool entered;
    };
    // "Backup" and "Locked" are ordinary names, so only the mount flag or the error code can cause
    // the refusal.
    VevirOduzDirectoryEntry mounted = listedEntry("Backup");
    mounted.isMountPoint = true;
    VevirOduzDirectoryEntry unreadable = listedEntry("Locked");
    unreadable.errorCode = 13;
    // The home Library is matched with exact case, unlike the names in the sets: "library" in the
    // home listing is entered.
    const Case cases[] = {
        {"home Library", listedEntry("Library"), true, false},
        {"home library in lower case", listedEntry("library"), true, true},
        {"Library elsewhere", listedEntry("Library"), false, true},
        {"mount point", mounted, false, false},
        {"entry with an error", unreadable, false, false},
        {"link to a folder", listedEntry("Link", VevirOduzEntryType::symbolicLink), false, false},
        {"plain file", listedEntry("movie.mov", VevirOduzEntryType::file), false, false},
        {"hidden folder", listedEntry(".Trash"), false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walkEntersFolder(c.entry, false, c.listsHomeRoot).has_value(), c.entered) << c.name;
}

TEST(PersonalScanPathRules, IndexDescendsByNameHomeLibraryAndProjectRoots)
{
    struct Case {
        const char* name;
        bool isHomeTarget;
        DiskIndexFolder folder;
        bool parentInside;
        std::optional<bool> expected;
    };
    // The name has no leading dot, so this case tests the hidden flag by itself.
    DiskIndexFolder hiddenByFlag = indexedFolder({"Shown"});
    hiddenByFlag.isHidden = true;
    // Library is refused only when the target is home and the path has a single component. A
    // project root turns the flag to true although its parent is outside, but ".git" stays refused
    // even when marked as a root, so the name check wins.
    const Case cases[] = {
        {"home Library", true, indexedFolder({"Library"}), false, std::nullopt},
        {"Library of another target", false, indexedFolder({"Library"}), false, false},
        {"Library one level down", true, indexedFolder({"Documents", "Library"}), false, false},
        {"project root starts a project", false, indexedFolder({"App"}, true), false, true},
        {"inside stays inside", false, indexedFolder({"App", "Sources"}), true, true},
        {"hidden flag alone is not consulted", false, hiddenByFlag, false, false},
        {"dot name is never descended", false, indexedFolder({".git"}, true), false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndexDescendRule{c.isHomeTarget}(c.folder, c.parentInside), c.expected) << c.name;
}

TEST(PersonalScanPathRules, ProjectMarkersInAListing)
{
    struct Case {
        const char* name;
        std::vector<VevirOduzDirectoryEntry> listing;
        bool isProject;
    };
    std::vector<VevirOduzDirectoryEntry> gitFolder = {listedEntry("src"), listedEntry(".git")};
    // Names count as a whole and extensions only at the end: "package.json.bak" and
    // "my.xcworkspace.zip" contain marker text yet mark nothing.
    const Case cases[] = {
        {"workspace bundle", listingOf({"README.md", "App.xcworkspace"}), true},
        {"Xcode project", listingOf({"Tool.XCODEPROJ"}), true},
        {"Cargo.toml", listingOf({"Cargo.toml"}), true},
        {"Package.swift in any case", listingOf({"PACKAGE.SWIFT"}), true},
        {".git folder", gitFolder, true},
        {"only a README", listingOf({"README.md"}), false},
        // The marker lies in "sub", whose own listing this is not.
        {"marker one level down", {listedEntry("sub")}, false},
        {"near miss", listingOf({"package.json.bak", "my.xcworkspace.zip"}), false},
        {"empty listing", {}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(containsProjectMarker(c.listing), c.isProject) << c.name;
}

TEST(PersonalScanPathRules, FilesConsideredBySizeNameAndProject)
{
    struct Case {
        const char* name;
        qint64 logical;
        qint64 allocated;
        bool outside;
        bool inside;
    };
    // Twice the default minimum of 50,000,000, so in rows using it the name alone decides.
    constexpr qint64 big = 100'000'000;
    // Either size may reach the minimum, and the bound is inclusive: "sparse.bin" passes with 10
    // logical and 50,000,000 allocated bytes, while "short.bin" fails with 49,999,999 for both.
    // Inside a project, "libcore.so.1" and "archive.a.part" are dropped although the build
    // extension is not the last one. Dot names are refused everywhere.
    const Case cases[] = {
        {"movie.mov", big, big, true, true},         {"libcore.so.1", big, big, true, false},
        {"archive.a.part", big, big, true, false},   {"Runtime-iOS-17.dmg", big, big, true, false},
        {"runtime-notes.pdf", big, big, true, true}, {"studios-runtime.iso", big, big, true, false},
        {"libfoo.dylib", big, big, true, false},     {"tool.JAR", big, big, true, false},
        {"exactly.bin", 50'000'000, 0, true, true},  {"short.bin", 49'999'999, 49'999'999, false, false},
        {"sparse.bin", 10, 50'000'000, true, true},  {".DS_Store", big, big, false, false},
        {".zsh_history", big, big, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isConsideredFile(c.name, c.logical, c.allocated, false), c.outside) << c.name << " outside";
        EXPECT_EQ(isConsideredFile(c.name, c.logical, c.allocated, true), c.inside) << c.name << " inside";
        EXPECT_EQ(IndexFileRule{}(indexHit({"Work", c.name}, c.logical, c.allocated), true), c.inside)
            << c.name << " indexed";
    }
    // A number given to the rule replaces the default minimum: a 10-byte file passes at 10 and
    // fails at 11.
    EXPECT_TRUE(IndexFileRule{10}(indexHit({"small.bin"}, 10), false));
    EXPECT_FALSE(IndexFileRule{11}(indexHit({"small.bin"}, 10), false));
}

// A home folder under version control is a project root: its flag reaches every folder below.
TEST(PersonalScanPathRules, VersionedHomeIsOneProject)
{
    const std::vector<VevirOduzDirectoryEntry> home = {listedEntry(".git"), listedEntry("Documents"),
                                                       listedEntry("Library"), listedEntry("target")};
    const bool homeInside = containsProjectMarker(home);
    EXPECT_TRUE(homeInside);
    EXPECT_EQ(walkEntersFolder(home[1], homeInside, true), true);
    EXPECT_EQ(walkEntersFolder(home[2], homeInside, true), std::nullopt);
    EXPECT_EQ(walkEntersFolder(home[3], homeInside, true), std::nullopt);

    const std::vector<VevirOduzDirectoryEntry> documents = {listedEntry("target"), listedEntry("Drafts")};
    // A folder's flag is the inherited one or its own marker. This listing has no marker, so the
    // true comes from home alone. The dereference relies on Documents having been entered, as
    // expected above.
    const bool documentsInside = *walkEntersFolder(home[1], homeInside, true) || containsProjectMarker(documents);
    EXPECT_EQ(walkEntersFolder(documents[0], documentsInside, false), std::nullopt);
    EXPECT_EQ(walkEntersFolder(documents[1], documentsInside, false), true);
    EXPECT_FALSE(isConsideredFile("tool.jar", 100'000'000, 100'000'000, documentsInside));
}

TEST(PersonalScanPathRules, GroupKeysAndTheirOrder)
{
    // The key is the first path component, however deep the file lies. A file directly in the
    // target has no folder above it and gets the empty key.
    EXPECT_EQ(indexGroupKey(indexHit({"Movies", "Trip", "clip.mov"})), QByteArray("Movies"));
    EXPECT_EQ(indexGroupKey(indexHit({"Movies", "clip.mov"})), QByteArray("Movies"));
    EXPECT_EQ(indexGroupKey(indexHit({"clip.mov"})), QByteArray());

    // Digits compare as numbers, so "Photos 2" comes before "Photos 10", and the empty key goes
    // last instead of first.
    std::vector<QByteArray> keys = {"", "Movies", "Photos 10", "Downloads", "Photos 2", "Desktop", "Documents"};
    std::stable_sort(keys.begin(), keys.end(), indexGroupKeyPrecedes);
    const std::vector<QByteArray> expected = {"Desktop",  "Documents", "Downloads", "Movies",
                                              "Photos 2", "Photos 10", ""};
    EXPECT_EQ(keys, expected);
    // Equal keys must not precede each other, as std::stable_sort requires a strict weak ordering.
    EXPECT_FALSE(indexGroupKeyPrecedes("", ""));
    EXPECT_FALSE(indexGroupKeyPrecedes("", "Movies"));
    EXPECT_TRUE(indexGroupKeyPrecedes("Movies", ""));
}

TEST(PersonalScanFolders, NamedSubfolderOnlyForRealFoldersInsideTheRoot)
{
    const test::TemporaryDirectory temporary;
    const QString root = temporary.makeDirectory(QStringLiteral("root"));
    temporary.makeDirectory(QStringLiteral("root/Movies/Trips"));
    // A real folder beside the root, so "../x" is refused for leaving the root and not for being
    // missing.
    temporary.makeDirectory(QStringLiteral("x"));
    temporary.writeFile(QStringLiteral("root/notes.txt"), "text");
    // The link's target is a valid folder inside the root, which leaves being a link as the reason
    // for refusal.
    test::placeLink(root + QStringLiteral("/Linked"), root + QStringLiteral("/Movies"));
    const QUrl rootUrl = QUrl::fromLocalFile(root);

    struct Case {
        const char* name;
        const char* expectedPath; // below the root; null when none
    };
    // A path with ".." is accepted when it ends up inside the root: "Movies/../Movies" yields the
    // URL of "Movies". A trailing slash does not make the link acceptable.
    const Case cases[] = {
        {"Movies", "Movies"}, {"Movies/Trips", "Movies/Trips"}, {"Movies/../Movies", "Movies"}, {"Linked", nullptr},
        {"Linked/", nullptr}, {"notes.txt", nullptr},           {"Missing", nullptr},           {"../x", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<NamedScanFolder> found = namedSubfolder(QString::fromLatin1(c.name), rootUrl);
        if (!c.expectedPath) {
            EXPECT_EQ(found, std::nullopt) << c.name;
            continue;
        }
        // Ends the test on a missing result, before the lines below dereference it.
        ASSERT_TRUE(found.has_value()) << c.name;
        // The name stays as it was requested, even where the URL is the shortened path.
        EXPECT_EQ(found->name, QLatin1String(c.name));
        EXPECT_EQ(found->url, QUrl::fromLocalFile(root + QLatin1Char('/') + QLatin1String(c.expectedPath))) << c.name;
    }
}

TEST(PersonalScanFolders, StopsOnlyTheAccessThatWasStarted)
{
    QList<QUrl> stopped;
    // The stop callback records URLs in a captured reference, so the list is declared first and
    // outlives the access object.
    const SecurityScopedAccess access([](const QUrl&) { return true; },
                                      [&stopped](const QUrl& url) { stopped.append(url); });
    const auto resolved = [](const char* path, bool started) {
        ResolvedScanRoot root;
        root.url = QUrl::fromLocalFile(QString::fromLatin1(path));
        // Differs from url on purpose, so the expected list shows that the scoped URL is the one
        // handed to the stop callback.
        root.scopedURL = QUrl::fromLocalFile(QString::fromLatin1(path) + QStringLiteral("/scoped"));
        root.didStartSecurityScopedAccess = started;
        return root;
    };
    // Only the roots marked as started, "/a" and "/c", are stopped, in list order; "/b" is left
    // alone.
    stopSecurityScopedAccess({resolved("/a", true), resolved("/b", false), resolved("/c", true)}, access);
    EXPECT_EQ(stopped, (QList<QUrl>{QUrl::fromLocalFile("/a/scoped"), QUrl::fromLocalFile("/c/scoped")}));
    // Emptied so that the last check sees only calls made for the empty list, which must be none.
    stopped.clear();
    stopSecurityScopedAccess(QList<ResolvedScanRoot>{}, access);
    EXPECT_TRUE(stopped.isEmpty());
}
