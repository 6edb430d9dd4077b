/*
 * Checks the rules that decide whether a Library entry belongs to present software, to the system
 * or to known generated data. The first tests take identifiers apart as plain text. The fixture
 * tests then create container folders with metadata files and ask which identifiers count as
 * active, given a snapshot, the candidates and an optional entitlement reader. The rest cover the
 * generated-data rules, the folder test and the lookup of registered applications.
 */
#include "LeftoverTestSupport.h"

#include "platform/apps/ApplicationLocator.h"
#include "platform/foundation/PropertyList.h"
#include "support/TemporaryDirectory.h"
#include "tools/leftovers/ContainerMetadata.h"
#include "tools/leftovers/KnownArtifactRules.h"
#include "tools/leftovers/LeftoverIdentifierRules.h"
#include "tools/leftovers/LibraryOwnerTests.h"
#include "tools/leftovers/RegisteredApplication.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::text;

TEST(IdentifierRulesTest, TeamPrefixesAndGroupPrefixesComeOffOnce)
{
    EXPECT_EQ(teamIdentifierPrefix(text("AB12CD34EF.com.example.shared")), text("AB12CD34EF"));
    // What disqualifies them, in turn: letters without a digit, small letters, too few characters,
    // and a prefix with nothing after it.
    for (const char* none : {"ABCDEFGHIJ.com.example", "ab12cd34ef.com.example", "ABC123.com.example", "AB12CD34EF"})
        EXPECT_FALSE(teamIdentifierPrefix(text(none))) << none;

    // A team prefix and then one group prefix may come off, but not a second group prefix:
    // "group.groups.com.example" keeps its "groups.". The match respects letter case, so "Group."
    // stays.
    const std::pair<const char*, const char*> normalized[] = {
        {"AB12CD34EF.group.com.example.x", "com.example.x"},
        {"groups.com.example", "com.example"},
        {"Group.com.example", "Group.com.example"},
        {"group.groups.com.example", "groups.com.example"},
    };
    for (const auto& [input, output] : normalized)
        EXPECT_EQ(normalizedIdentifier(text(input)), text(output)) << input;
}

TEST(IdentifierRulesTest, TheSystemsOwnIdentifiersAreProtected)
{
    // Letter case does not matter here, unlike in the prefix rules above, and team and group
    // prefixes do not hide a protected name. "systemgroup." protects whatever follows it.
    for (const char* protectedOne : {"com.apple.Safari", "Com.Apple.Mail", "apple.stuff", "group.com.apple.notes",
                                     "AB12CD34EF.com.apple.shared", "systemgroup.com.example.x"})
        EXPECT_TRUE(isProtectedIdentifier(text(protectedOne))) << protectedOne;
    // Whole pieces are compared, so "com.applesauce" does not pass as "com.apple".
    EXPECT_FALSE(isProtectedIdentifier(text("com.applesauce.app")));
}

TEST(IdentifierRulesTest, RelatedIdentifiersShareWholePieces)
{
    const QSet<QString> active{text("com.example.app")};
    // The relation works in both directions: a longer name below the active one counts, and so
    // does the shorter "com.example" above it. A group prefix is taken off first.
    for (const char* related : {"com.example.app.helper", "com.example", "group.com.example.app"})
        EXPECT_TRUE(isRelatedIdentifier(text(related), active)) << related;
    for (const char* unrelated : {"com.example.application", "com.example.App", "org.example.app"})
        EXPECT_FALSE(isRelatedIdentifier(text(unrelated), active)) << unrelated;
    EXPECT_EQ(vendorPrefix(text("com.example.app")), text("com.example"));
    // An empty second piece gives no vendor at all, rather than a prefix like "com." that would
    // fit unrelated names.
    EXPECT_FALSE(vendorPrefix(text("com..example")));
}

class LibraryClassificationTest : public ::testing::Test {
protected:
    // Creates the folder as well and takes its last path part as the identifier, unchanged, so
    // nothing here applies the naming rules of a real scan.
    LibraryCandidate candidate(const QString& relative, ApplicationDataCategory category) const
    {
        const QString path = dir.makeDirectory(relative);
        return {QDir::cleanPath(path), QFileInfo(path).fileName(), category};
    }

    // The container folder must exist already, because QFile does not create folders. A failed
    // ASSERT_TRUE leaves only this helper, not the calling test, and the file is written out when
    // `file` goes out of scope.
    void writeMetadata(const QString& containerPath, const QVariantMap& metadata) const
    {
        QFile file(containerPath + QStringLiteral("/.com.apple.containermanagerd.metadata.plist"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(binaryPropertyList(metadata));
    }

    test::TemporaryDirectory dir;
};

TEST_F(LibraryClassificationTest, AGroupIsActiveOnlyWhenALinkedAppIsEntitledToItLetterForLetter)
{
    InstalledApplicationIdentity viewer{dir.filePath(text("Viewer.app")), text("Viewer"), {text("com.acme.viewer")}};
    InstalledApplicationIdentity other{dir.filePath(text("Other.app")), text("Other"), {text("org.other.tool")}};
    QStringList read;
    QSet<QString> entitlements{text("AB12CD34EF.com.acme.shared"), text("group.com.apple.notes")};
    // Captures by reference, so the test can change `entitlements` between calls and see from
    // `read` which bundles were asked about.
    const ApplicationGroupEntitlementReading reader = [&](const QString& bundle) {
        read.append(bundle);
        return entitlements;
    };
    const QSet<QString> candidates{text("AB12CD34EF.com.acme.shared"), text("group.com.apple.notes"),
                                   text("com.acme.plain")};

    // The entitlements name two of the candidates, but the Apple group is dropped.
    // "com.acme.plain" is not among them and stays out as well.
    EXPECT_EQ(entitledGroupIdentifiers(candidates, {viewer, other}, reader),
              QSet<QString>{text("AB12CD34EF.com.acme.shared")})
        << "a protected group never becomes active this way";
    // Viewer shares "com.acme" with the group and Other shares nothing with it, so Other's
    // entitlements are not asked for.
    EXPECT_EQ(read, QStringList{viewer.bundleURL}) << "only the linked app's signature is read";

    // This becomes the same "com.acme.shared" as the candidate once prefixes are removed, yet it
    // does not count: the entitlement must equal the full group name.
    entitlements = {text("group.com.acme.shared")};
    EXPECT_TRUE(entitledGroupIdentifiers(candidates, {viewer}, reader).isEmpty());

    read.clear();
    EXPECT_TRUE(entitledGroupIdentifiers({text("com.acme.plain")}, {viewer}, reader).isEmpty());
    EXPECT_TRUE(read.isEmpty()) << "no group-like candidate: no signature read";
}

TEST_F(LibraryClassificationTest, AContainerCreatedByTheSystemOrAPresentAppIsOwned)
{
    // The creator "com.apple.x" is protected, which makes the container's own identifier active
    // although no installed app is related to it.
    const LibraryCandidate system = candidate(text("Containers/com.acme.widget"), ApplicationDataCategory::container);
    writeMetadata(system.url, {{text("MCMMetadataCreator"), text("com.apple.x")}});
    const LibraryCandidate present =
        candidate(text("Group Containers/group.com.acme.data"), ApplicationDataCategory::groupContainer);
    // The creator is not installed itself but is a relative of "com.acme.viewer", and that is
    // enough.
    writeMetadata(present.url, {{text("MCMMetadataCreator"), text("com.acme.viewer.helper")}});
    const LibraryCandidate empty = candidate(text("Containers/com.acme.empty"), ApplicationDataCategory::container);
    // An empty creator is treated like a missing one, so it can match nothing.
    writeMetadata(empty.url, {{text("MCMMetadataCreator"), QString()}});
    const LibraryCandidate bare = candidate(text("Containers/com.acme.bare"), ApplicationDataCategory::container);
    // Another category is never read, whatever its metadata says.
    const LibraryCandidate support =
        candidate(text("Application Support/com.acme.support"), ApplicationDataCategory::applicationSupport);
    writeMetadata(support.url, {{text("MCMMetadataCreator"), text("com.apple.x")}});

    EXPECT_EQ(containerMetadataCreator(empty.url), std::nullopt);
    EXPECT_EQ(containerMetadataCreator(bare.url), std::nullopt);
    InstalledApplicationIdentitySnapshot snapshot;
    snapshot.identifiers = {text("com.acme.viewer")};
    // The result holds the snapshot's own identifier plus the two owned containers. No entitlement
    // reader is passed, so the group container becomes active through its metadata alone.
    const QSet<QString> active = activeIdentifiers(snapshot, {system, present, empty, bare, support}, {});
    EXPECT_EQ(active, (QSet<QString>{text("com.acme.viewer"), text("com.acme.widget"), text("group.com.acme.data")}));
}

TEST_F(LibraryClassificationTest, MetadataNestedFarTooDeepGivesNoCreatorAndNoName)
{
    const LibraryCandidate deep = candidate(text("Containers/com.acme.deep"), ApplicationDataCategory::container);
    // A binary list of arrays each holding the next one: well under the size limit.
    constexpr quint32 depth = 100000;
    // The list is built by hand as header, objects, offset table and trailer. 0xA1 starts an array
    // of one element, followed by a 4-byte reference to the next object; 0xA0 is the empty array
    // that ends the chain. References need four bytes because 100000 does not fit in two.
    QByteArray bytes = "bplist00";
    QList<quint32> offsets;
    // Writes the highest byte first, as the format demands: 100000 in four bytes becomes 00 01 86
    // A0.
    const auto bigEndian = [](QByteArray& out, quint64 value, int size) {
        for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
            out.append(char((value >> shift) & 0xff));
    };
    for (quint32 index = 0; index < depth; ++index) {
        offsets.append(quint32(bytes.size()));
        if (index + 1 < depth) {
            bytes.append(char(0xA1));
            bigEndian(bytes, index + 1, 4);
        } else {
            bytes.append(char(0xA0));
        }
    }
    // The table starts here, after the last object. It has one 4-byte offset for each object, and
    // the trailer must give this position.
    const quint64 tableOffset = quint64(bytes.size());
    for (quint32 offset : offsets)
        bigEndian(bytes, offset, 4);
    // The 32-byte trailer: six zero bytes, the sizes of an offset and of a reference, then the
    // object count, the index of the top object and the table's position. Any slip here would make
    // the list malformed, and the test would no longer be about depth.
    bytes.append(QByteArray(6, '\0'));
    bytes.append(char(4));
    bytes.append(char(4));
    bigEndian(bytes, depth, 8);
    bigEndian(bytes, 0, 8);
    bigEndian(bytes, tableOffset, 8);
    // About 900 KB in all: 8 for the header, 499,996 for the objects, 400,000 for the table and 32
    // for the trailer. Below the limit, so the depth and not the size must be what gives no value.
    ASSERT_LT(bytes.size(), 1024 * 1024);
    dir.writeFile(text("Containers/com.acme.deep/.com.apple.containermanagerd.metadata.plist"), bytes);
    EXPECT_EQ(containerMetadataCreator(deep.url), std::nullopt);
    EXPECT_EQ(readContainerMetadata(deep.url), std::nullopt);

    const LibraryCandidate large = candidate(text("Containers/com.acme.large"), ApplicationDataCategory::container);
    // The creator would count as the system's if it were read; the padding alone takes up the full
    // limit, so the file is sure to exceed it.
    QVariantMap metadata{{text("MCMMetadataCreator"), text("com.apple.x")},
                         {text("Padding"), QByteArray(1024 * 1024, 'x')}};
    writeMetadata(large.url, metadata);
    EXPECT_EQ(containerMetadataCreator(large.url), std::nullopt) << "more than 1 MiB is not read";
}

TEST(KnownArtifactRulesTest, GeneratedDataIsRoutedAsideAndNeverSelectable)
{
    struct Case {
        const char* identifier;
        ApplicationDataCategory category;
        int rule; // -1: none
    };
    // Each rule ties a name to a category: the same "org.swift.swiftpm" is claimed in Caches but
    // not in Application Support. The LaunchDarkly rule needs something after "client", so the
    // bare prefix is not claimed.
    const Case cases[] = {
        {"org.swift.swiftpm", ApplicationDataCategory::cache, 0},
        {"org.swift.swiftpm", ApplicationDataCategory::applicationSupport, -1},
        {"com.onevcat.Kingfisher.ImageCache.default", ApplicationDataCategory::cache, 1},
        {"com.launchdarkly.client.abc", ApplicationDataCategory::preferences, 2},
        {"com.launchdarkly.client", ApplicationDataCategory::preferences, -1},
    };
    const QList<KnownArtifactRule>& rules = knownArtifactRules();
    ASSERT_EQ(rules.size(), 3);
    for (const Case& test : cases) {
        const LibraryCandidate made{text("/L/x"), text(test.identifier), test.category};
        int claimed = -1;
        // Stops at the first rule that claims the entry, so `claimed` holds the lowest matching
        // index.
        for (int index = 0; index < rules.size() && claimed < 0; ++index) {
            if (ruleClaims(rules[index], made))
                claimed = index;
        }
        EXPECT_EQ(claimed, test.rule) << test.identifier;
    }

    const LeftoverFindingAssessment swiftpm = knownArtifactAssessment(rules[0]);
    EXPECT_EQ(swiftpm.route, LeftoverFindingRoute::developerCache);
    // A low risk does not make a finding selectable; the loop at the end checks this for every
    // rule.
    EXPECT_EQ(swiftpm.removalRisk, LeftoverRemovalRisk::low);
    EXPECT_EQ(swiftpm.exclusivity, LeftoverOwnershipExclusivity::unknown);

    const LeftoverFindingAssessment launchDarkly = knownArtifactAssessment(rules[2]);
    EXPECT_EQ(launchDarkly.route, LeftoverFindingRoute::unclassifiedLibraryData);
    EXPECT_EQ(launchDarkly.removalRisk, LeftoverRemovalRisk::high);
    EXPECT_EQ(launchDarkly.exclusivity, LeftoverOwnershipExclusivity::shared);
    EXPECT_EQ(launchDarkly.lifecycle, LeftoverOwnerLifecycleState::active);
    EXPECT_EQ(launchDarkly.evidenceStrength, LeftoverEvidenceStrength::strong);
    ASSERT_EQ(launchDarkly.evidence.size(), 1);
    EXPECT_EQ(launchDarkly.evidence[0].kind, LeftoverEvidenceKind::knownGeneratedArtifact);
    for (const KnownArtifactRule& rule : rules)
        EXPECT_FALSE(knownArtifactAssessment(rule).isSelectable());
}

TEST(DirectoryTestTest, OnlyAPlainFolderIsAFolder)
{
    test::TemporaryDirectory dir;
    const QString folder = dir.makeDirectory(text("Folder"));
    const QString file = dir.writeFile(text("file"));
    // The link leads to a real folder, so a test that follows links would accept it.
    const QString link = dir.filePath(text("link"));
    ASSERT_TRUE(QFile::link(folder, link));
    EXPECT_TRUE(isDirectoryNotSymbolicLink(folder));
    EXPECT_FALSE(isDirectoryNotSymbolicLink(file));
    EXPECT_FALSE(isDirectoryNotSymbolicLink(link));
    EXPECT_FALSE(isDirectoryNotSymbolicLink(dir.filePath(text("missing"))));
}

TEST(RegisteredApplicationTest, ADesktopEntryOrAnInstalledBundleRegistersAnIdentifier)
{
    test::TemporaryDirectory dir;
    const QString applications = dir.makeDirectory(text("share/applications"));
    // The entry names no identifier inside; the file name alone ties it to "com.acme.gone". No
    // bundle exists for it, so the desktop entry is the only possible source.
    dir.writeFile(text("share/applications/com.acme.gone.desktop"), "[Desktop Entry]\nType=Application\n");
    // The opposite case: a bundle with this identifier but no desktop entry, found through the
    // locator's folder.
    const QString bundle = test::writeBundle(dir.filePath(text("Apps/Tool.app")), text("com.acme.tool"));
    const ApplicationLocator locator({dir.filePath(text("Apps"))});

    EXPECT_EQ(registeredApplicationURL(text("com.acme.gone"), locator, {applications}),
              applications + text("/com.acme.gone.desktop"));
    EXPECT_EQ(registeredApplicationURL(text("com.acme.tool"), locator, {applications}), QDir::cleanPath(bundle));
    EXPECT_EQ(registeredApplicationURL(text("com.acme.other"), locator, {applications}), std::nullopt);
    // Joined to the folder as it is, this would lead back to the existing entry of
    // "com.acme.gone". No result shows that an identifier is not allowed to act as a path.
    EXPECT_EQ(registeredApplicationURL(text("../applications/com.acme.gone"), locator, {applications}), std::nullopt);

    // Desktop entries are looked up in the "applications" folder below XDG_DATA_HOME, so pointing
    // the variable at "share" makes the default folders include the test's own. The last call
    // passes no locator or folders and depends on this.
    const test::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", QFile::encodeName(dir.filePath(text("share"))));
    EXPECT_TRUE(desktopEntryFolders().contains(applications));
    EXPECT_EQ(registeredApplicationURL(text("com.acme.gone")), applications + text("/com.acme.gone.desktop"));
}

} // namespace
} // namespace corvane
