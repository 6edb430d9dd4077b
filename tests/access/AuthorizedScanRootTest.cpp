/*
 * Follows an authorized folder through its life: a bookmark is made from its path, the root is
 * saved as JSON in the user defaults, loaded again, and resolved back to a url. Resolving may
 * start security-scoped access, which the holder gives back later, so the tests pass in callbacks
 * that record the starts and stops instead of asking the system. The folders are real ones in a
 * temporary directory, because bookmarks depend on what is on disk when they are made and when
 * they are resolved. The built-in roots, the error type and the volume capacity reading are
 * checked beside them.
 */
#include "access/AuthorizedScanRoot.h"
#include "access/AuthorizedRootStore.h"
#include "access/AuthorizedScanRootBuiltIns.h"
#include "access/AuthorizedScanRootError.h"
#include "access/Bookmark.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UuidText.h"
#include "platform/system/VolumeCapacity.h"

#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::TemporaryDirectory;

namespace {

// The half second is deliberate: the store writes dates as seconds since the start of 2001, so
// this one has to appear as 12.5 in the stored JSON, and a round trip that dropped fractions would
// not give back an equal root.
const QDateTime addedAt = QDateTime::fromMSecsSinceEpoch(978307212500LL, Qt::UTC); // 12.5 s after 2001

// The folder must exist when this is called, since the bookmark is taken here and not at
// resolution. The flag goes both into the bookmark and into the root, so the two agree. The id is
// new on each call.
AuthorizedScanRoot rootFor(const QString& folder, bool securityScoped = false)
{
    return AuthorizedScanRoot{QUuid::createUuid(), QDir(folder).dirName(), createBookmarkData(folder, securityScoped),
                              securityScoped, addedAt};
}

// Records what a resolution starts and what its holder stops.
struct RecordingAccess {
    // What the start callback answers. It is read at the time of the call, so a test can still
    // change it after the object is built.
    bool grants = true;
    QList<QUrl> started;
    QList<QUrl> stopped;
    // Both callbacks hold a pointer to this object, so it has to stay where it was built: those of
    // a copy would go on writing to the lists of the original. The url is recorded before the
    // answer is given, so a refused start is counted too.
    SecurityScopedAccess access{[this](const QUrl& url) {
                                    started << url;
                                    return grants;
                                },
                                [this](const QUrl& url) { stopped << url; }};
};

// Turns the exception of a failed resolution into a value that a table can compare, and gives
// nullopt when the root resolves. An exception of another type is not caught and fails the calling
// test.
std::optional<AuthorizedRootError::Case>
resolutionError(const AuthorizedScanRoot& root, const SecurityScopedAccess& access = SecurityScopedAccess::host())
{
    try {
        root.resolve(access);
    } catch (const AuthorizedRootError& error) {
        return error.errorCase();
    }
    return std::nullopt;
}

} // namespace

// The ids are part of each stored root, so a changed value would no longer match the roots saved
// before. The text is checked in both directions, since the store has to write it and read it
// back.
TEST(AuthorizedScanRootIdentifiers, FixedValuesAndNames)
{
    struct Case {
        QUuid id;
        const char* text;
    };
    const Case cases[] = {
        {applicationsRootID, "00000000-0000-0000-0000-000000000001"},
        {homeRootID, "00000000-0000-0000-0000-000000000002"},
        {personalFilesRootID, "00000000-0000-0000-0000-000000000003"},
        {vevirOduzRootID, "00000000-0000-0000-0000-000000000005"},
        {sharedFolderRootID, "00000000-0000-0000-0000-000000000006"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(uuidText(c.id), QString::fromLatin1(c.text));
        EXPECT_EQ(uuidFromText(QString::fromLatin1(c.text)), c.id);
    }
    EXPECT_EQ(applicationsRootDisplayName(), QStringLiteral("Applications"));
    EXPECT_EQ(homeRootDisplayName(), QStringLiteral("User Home"));
    // The separator is an em dash, not a hyphen.
    EXPECT_EQ(personalFilesRootDisplayName(), QStringLiteral("My Mac — Personal Files"));
    EXPECT_EQ(sharedFolderRootDisplayName(), QStringLiteral("Shared"));
}

TEST(AuthorizedRootError, SentencesEqualityAndHash)
{
    struct Case {
        AuthorizedRootError::Case errorCase;
        const char* sentence;
    };
    const Case cases[] = {
        {AuthorizedRootError::Case::bookmarkCouldNotBeResolved,
         "The saved folder authorization could not be resolved. Choose the folder again."},
        {AuthorizedRootError::Case::permissionUnavailable, "Corvane no longer has permission to inspect this folder."},
        {AuthorizedRootError::Case::locationUnavailable, "The selected folder is not currently available."},
    };
    // Two separately built errors go in for each of the three cases, six insertions in all. The
    // set ends with three entries only if equal errors also have equal hashes.
    QSet<AuthorizedRootError> distinct;
    for (const Case& c : cases) {
        const AuthorizedRootError error(c.errorCase);
        EXPECT_EQ(error.description(), QString::fromUtf8(c.sentence));
        EXPECT_STREQ(error.what(), c.sentence);
        EXPECT_EQ(error, AuthorizedRootError(c.errorCase));
        distinct.insert(error);
        distinct.insert(AuthorizedRootError(c.errorCase));
    }
    EXPECT_EQ(distinct.size(), 3);
}

TEST(AuthorizedScanRootResolve, ExistingFolder)
{
    TemporaryDirectory dir;
    // The path "/a/../b" is walked through "a" before it steps back out, so without this folder it
    // would lead nowhere, even though "b" exists.
    dir.makeDirectory(QStringLiteral("a"));
    const QString folder = dir.makeDirectory(QStringLiteral("b"));
    // The bookmark keeps the path as given; the resolved url drops the dot segments.
    const QString dotted = dir.path() + QStringLiteral("/a/../b");
    RecordingAccess recording;

    const ResolvedScanRoot resolved = rootFor(dotted).resolve(recording.access);
    EXPECT_EQ(resolved.url, QUrl::fromLocalFile(folder));
    EXPECT_EQ(resolved.scopedURL, QUrl::fromLocalFile(dotted));
    EXPECT_FALSE(resolved.bookmarkIsStale);
    // A root that does not require scoped access must not ask for it. The stop below has to
    // respect that as well: it is called unconditionally, and the flag in the resolved root keeps
    // it from reaching the callback.
    EXPECT_FALSE(resolved.didStartSecurityScopedAccess);

    stopSecurityScopedAccess(resolved, recording.access);
    EXPECT_TRUE(recording.started.isEmpty());
    EXPECT_TRUE(recording.stopped.isEmpty());
}

TEST(AuthorizedScanRootResolve, SecurityScopedAccessIsStartedAndStoppedOnTheScopedUrl)
{
    TemporaryDirectory dir;
    dir.makeDirectory(QStringLiteral("a"));
    // The dot segment makes the scoped url differ from the cleaned one, so that the recorded urls
    // show which of the two was used.
    const QString dotted = dir.path() + QStringLiteral("/a/./");
    RecordingAccess recording;

    const ResolvedScanRoot resolved = rootFor(dotted, true).resolve(recording.access);
    EXPECT_TRUE(resolved.didStartSecurityScopedAccess);
    EXPECT_EQ(recording.started, QList<QUrl>{resolved.scopedURL});
    // Gives the checks on the recorded urls their meaning: were both urls the same, starting or
    // stopping access on the wrong one would go unnoticed.
    EXPECT_NE(resolved.scopedURL, resolved.url);

    stopSecurityScopedAccess(resolved, recording.access);
    EXPECT_EQ(recording.stopped, QList<QUrl>{resolved.scopedURL});
}

TEST(AuthorizedScanRootResolve, AScanGivesBackOnlyTheAccessItsRootsStarted)
{
    RecordingAccess recording;
    // The fields are the url, whether access was started, whether the bookmark is stale, and the
    // scoped url. The roots share the url "/r", so the paths seen in the stopped list can come
    // only from their scoped urls.
    const auto resolved = [](const char* scoped, bool started) {
        return ResolvedScanRoot{QUrl::fromLocalFile(QStringLiteral("/r")), started, false,
                                QUrl::fromLocalFile(QString::fromLatin1(scoped))};
    };
    stopAccessingResolvedScanRoots({resolved("/a", true), resolved("/b", false), resolved("/c/./", true)},
                                   recording.access);
    // "/b" is left out because its access was never started. The others come in the order given,
    // and "/c/./" keeps its dot segment: the url that is stopped has to be the one that was
    // started.
    EXPECT_EQ(recording.stopped,
              (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/a")), QUrl::fromLocalFile(QStringLiteral("/c/./"))}));
}

TEST(AuthorizedScanRootResolve, StaleBookmarkStillResolves)
{
    TemporaryDirectory dir;
    const QString folder = dir.makeDirectory(QStringLiteral("project"));
    // The bookmark has to be taken now, while the first folder is still at the path, because the
    // test is about a different folder being found there later.
    const AuthorizedScanRoot root = rootFor(folder);
    // Another folder takes the path: made while the first still exists, it cannot share its inode.
    const QString replacement = dir.makeDirectory(QStringLiteral("replacement"));
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QDir().rename(replacement, folder));

    const ResolvedScanRoot resolved = root.resolve();
    // A folder that was replaced is reported by the flag and not by an exception, so the caller
    // still gets a usable url and can decide whether to renew the bookmark.
    EXPECT_TRUE(resolved.bookmarkIsStale);
    EXPECT_EQ(resolved.url, QUrl::fromLocalFile(folder));
}

TEST(AuthorizedScanRootResolve, Failures)
{
    TemporaryDirectory dir;
    const QString folder = dir.makeDirectory(QStringLiteral("gone"));
    // Taken before the folder is removed, so these bytes are well formed and only the place they
    // point to is gone. The cases that damage the bytes start from them too.
    const QByteArray good = createBookmarkData(folder, false);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const QString present = dir.makeDirectory(QStringLiteral("present"));
    const QByteArray presentBookmark = createBookmarkData(present, true);

    struct Case {
        const char* name;
        QByteArray bookmark;
        bool securityScoped;
        bool grants;
        AuthorizedRootError::Case expected;
        // How often access may be asked for. It is 0 for a deleted folder even when the root is
        // scoped, so the location is checked before the system is asked, and 1 when the folder is
        // there and access is refused.
        int startsExpected;
    };
    // The rows follow the order in which a resolution can fail: the bookmark is read, the folder
    // is looked up, then access is started. One byte less or one byte more already makes a
    // bookmark unreadable, so its length has to fit exactly.
    const Case cases[] = {
        {"empty bookmark", QByteArray(), false, true, AuthorizedRootError::Case::bookmarkCouldNotBeResolved, 0},
        {"not a bookmark", QByteArray("/some/path"), false, true, AuthorizedRootError::Case::bookmarkCouldNotBeResolved,
         0},
        {"truncated", good.left(good.size() - 1), false, true, AuthorizedRootError::Case::bookmarkCouldNotBeResolved,
         0},
        {"trailing bytes", good + 'x', false, true, AuthorizedRootError::Case::bookmarkCouldNotBeResolved, 0},
        {"folder deleted", good, false, true, AuthorizedRootError::Case::locationUnavailable, 0},
        {"folder deleted, scoped", good, true, true, AuthorizedRootError::Case::locationUnavailable, 0},
        {"access refused", presentBookmark, true, false, AuthorizedRootError::Case::permissionUnavailable, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingAccess recording;
        recording.grants = c.grants;
        const AuthorizedScanRoot root{QUuid::createUuid(), QStringLiteral("x"), c.bookmark, c.securityScoped, addedAt};
        EXPECT_EQ(resolutionError(root, recording.access), c.expected);
        EXPECT_EQ(recording.started.size(), c.startsExpected);
    }
}

TEST(AuthorizedScanRootBuiltIns, MadeWithPlainBookmarks)
{
    TemporaryDirectory dir;
    const SystemLocations system = SystemLocations::underRoot(dir.path());
    // Making the home also makes "Users", so the shared folder further down is missing by itself
    // and not for want of a parent.
    const AppPaths paths(
        AppPaths::Locations{.home = dir.makeDirectory(QStringLiteral("Users/me")), .temporaryDirectory = dir.path()});
    // Has to come before the root is made, as the bookmark is taken at that moment.
    dir.makeDirectory(QStringLiteral("Applications"));

    const AuthorizedScanRoot applications = makeApplicationsRoot(system, addedAt);
    EXPECT_EQ(applications.id, applicationsRootID);
    EXPECT_EQ(applications.displayName, QStringLiteral("Applications"));
    EXPECT_FALSE(applications.requiresSecurityScopedAccess);
    EXPECT_EQ(applications.addedAt, addedAt);
    EXPECT_EQ(applications.resolve().url, QUrl::fromLocalFile(system.applications()));

    const AuthorizedScanRoot personal = makePersonalFilesRoot(paths, addedAt);
    EXPECT_EQ(personal.id, personalFilesRootID);
    EXPECT_EQ(personal.resolve().url, QUrl::fromLocalFile(paths.home()));
    EXPECT_EQ(makeHomeRoot(paths, addedAt).id, homeRootID);

    // "/Users/Shared" is offered only once it exists.
    EXPECT_FALSE(makeSharedFolderRoot(system, addedAt).has_value());
    dir.makeDirectory(QStringLiteral("Users/Shared"));
    const auto shared = makeSharedFolderRoot(system, addedAt);
    // An assertion that ends the test, because reading through an empty optional in the lines
    // below would be undefined.
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(shared->id, sharedFolderRootID);
    EXPECT_EQ(shared->displayName, QStringLiteral("Shared"));

    // A folder that is not there gives a root with an empty bookmark that cannot be resolved.
    const AuthorizedScanRoot missing =
        makeVevirOduzRoot(QStringLiteral("Macintosh HD"), dir.filePath(QStringLiteral("nope")), addedAt);
    EXPECT_EQ(missing.id, vevirOduzRootID);
    EXPECT_TRUE(missing.bookmarkData.isEmpty());
    EXPECT_EQ(resolutionError(missing), AuthorizedRootError::Case::bookmarkCouldNotBeResolved);
}

TEST(AuthorizedRootStore, StoredFormIsAJsonArrayInDataWithKeysInOrder)
{
    TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    const AuthorizedRootStore store(defaults);
    // The list is found by this key alone, so under another one the lists already stored would no
    // longer be read.
    EXPECT_EQ(store.key(), QStringLiteral("permissions.authorizedScanRoots.v1"));

    // The id is given in lower case and expected in upper case. The length 4 is passed because the
    // bytes begin with a zero, at which a plain C string would end. In Base64 the first three
    // bytes become "AAEC" and the last one "/w==", so the slash and the padding are covered as
    // well.
    const AuthorizedScanRoot root{QUuid::fromString(QStringLiteral("6f1a2b3c-4d5e-6f70-8192-a3b4c5d6e7f8")),
                                  QStringLiteral("Projects"), QByteArray("\x00\x01\x02\xff", 4), true, addedAt};
    store.save({root});
    // The comparison is byte for byte, so the order of the keys and the absence of white space are
    // part of the format.
    EXPECT_EQ(defaults.dataValue(store.key()),
              QByteArray(R"([{"id":"6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8","displayName":"Projects",)"
                         R"("bookmarkData":"AAEC/w==","requiresSecurityScopedAccess":true,"addedAt":12.5}])"));
}

TEST(AuthorizedRootStore, RoundTripKeepsOrder)
{
    TemporaryDirectory dir;
    const QString path = dir.filePath(QStringLiteral("defaults.plist"));
    // "z" stands before "a", so a store that sorted its roots by name or path would fail here.
    const QList<AuthorizedScanRoot> roots{rootFor(dir.makeDirectory(QStringLiteral("z"))),
                                          rootFor(dir.makeDirectory(QStringLiteral("a")), true)};
    {
        // Ends with the block, before the file is opened again, so the list below is loaded by an
        // object that never saw the save.
        UserDefaults defaults(path);
        AuthorizedRootStore(defaults).save(roots);
    }
    UserDefaults reopened(path);
    EXPECT_EQ(AuthorizedRootStore(reopened).load(), roots);
}

TEST(AuthorizedRootStore, EmptyListIsStoredAsAnEmptyArray)
{
    TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    const AuthorizedRootStore store(defaults);
    // Something has to be stored first: the empty save must then replace it with "[]", and neither
    // skip the write nor remove the key.
    store.save({rootFor(dir.path())});
    store.save({});
    EXPECT_EQ(defaults.dataValue(store.key()), QByteArray("[]"));
    EXPECT_TRUE(store.load().isEmpty());
}

TEST(AuthorizedRootStore, UnreadableValuesLoadAsEmptyAndStayUntilTheNextSave)
{
    // The closing brace is left off so that a row can either add another key or close the object
    // as it is.
    const QByteArray complete(
        R"({"id":"6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8","displayName":"P","bookmarkData":"AA==","requiresSecurityScopedAccess":false,"addedAt":1)");
    struct Case {
        const char* name;
        QVariant stored;
        // Loading is all or nothing: the row with a complete root followed by one lacking its date
        // gives 0, not 1. An unknown key is the one deviation here that is tolerated.
        qsizetype expectedCount;
    };
    // The last row holds the same kind of JSON as a string instead of bytes, so the type of the
    // stored value matters and not only its content.
    const Case cases[] = {
        {"complete, with an unknown key", QByteArray("[") + complete + R"(,"extra":[1]}])", 1},
        {"a root lacking addedAt, after a complete one",
         QByteArray("[") + complete + "},"
             + R"({"id":"6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8","displayName":"P","bookmarkData":"AA==","requiresSecurityScopedAccess":false}])",
         0},
        {"null id",
         QByteArray(
             R"([{"id":null,"displayName":"P","bookmarkData":"AA==","requiresSecurityScopedAccess":false,"addedAt":1}])"),
         0},
        {"flag as a number",
         QByteArray(
             R"([{"id":"6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8","displayName":"P","bookmarkData":"AA==","requiresSecurityScopedAccess":0,"addedAt":1}])"),
         0},
        {"bookmark not Base64",
         QByteArray(
             R"([{"id":"6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8","displayName":"P","bookmarkData":"*","requiresSecurityScopedAccess":false,"addedAt":1}])"),
         0},
        {"an object, not an array", complete + "}", 0},
        {"not JSON", QByteArray("[{"), 0},
        {"text instead of data", QString::fromUtf8(QByteArray("[") + complete + "}]"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory dir;
        UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
        const AuthorizedRootStore store(defaults);
        // Written past the store, since its own save could not produce these values.
        defaults.setValue(store.key(), c.stored);
        EXPECT_EQ(store.load().size(), c.expectedCount);
        // Loading must not tidy up: a value it cannot read stays exactly as it was until something
        // is saved over it.
        EXPECT_EQ(defaults.value(store.key()), c.stored);
    }
}

TEST(AuthorizedRootStore, AListThatCannotBeEncodedWritesNothing)
{
    TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    const AuthorizedRootStore store(defaults);
    const AuthorizedScanRoot kept = rootFor(dir.path());
    store.save({kept});
    AuthorizedScanRoot undated = kept;
    // An invalid date has no number of seconds to write, which makes this root impossible to
    // encode.
    undated.addedAt = QDateTime();
    store.save({kept, undated});
    // One bad root stops the whole save, the good one beside it included, so what remains is the
    // list from the first save and not a shortened new one.
    EXPECT_EQ(store.load(), QList<AuthorizedScanRoot>{kept});
}

TEST(VolumeCapacity, ReadsTheVolumeOfAnExistingPathOnly)
{
    TemporaryDirectory dir;
    const auto capacity = volumeAvailableCapacity(QUrl::fromLocalFile(dir.path()));
    // Ends the test when there is no value, as the next line reads it.
    ASSERT_TRUE(capacity.has_value());
    EXPECT_GE(*capacity, 0);
    EXPECT_FALSE(
        volumeAvailableCapacity(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing/folder")))).has_value());
    // A url that is not a local file has no volume, so the answer is empty rather than zero, which
    // would mean a full disk.
    EXPECT_FALSE(volumeAvailableCapacity(QUrl(QStringLiteral("https://example.org/"))).has_value());
}
