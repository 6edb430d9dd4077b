/*
 * Writes small application bundles to disk, resolves them to descriptors, and checks what these
 * say about team, related bundles, groups, install source and update mechanism. A bundle and any
 * fake signature for it must be in place before it is resolved, since the signatures are keyed by
 * bundle path. The last test carries resolved descriptors one step further, into the update
 * service, and compares the states it assigns with a fixed table.
 */
#include "tools/applications/InstalledApplicationMetadataResolver.h"

#include "platform/apps/ApplicationBundle.h"
#include "support/FakeCodeSignatures.h"
#include "support/HomeFixture.h"
#include "tools/applications/InstalledApplicationSummary.h"
#include "tools/updates/InstalledApplicationUpdateService.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::AppBundleDescription;
using test::FakeCodeSignatures;
using test::HomeFixture;
using test::PlistEntries;

// Pairs the files of a bundle with the signatures claimed for it. The two are linked only by path,
// so signatures are set under the strings that the add methods return.
struct ResolverFixture {
    HomeFixture home;
    // Shared with the resolver that resolve() builds, so signatures set after the fixture is made
    // are seen by later calls.
    std::shared_ptr<FakeCodeSignatures> signatures = std::make_shared<FakeCodeSignatures>();

    QString addApplication(const QString& identifier, PlistEntries extra = {})
    {
        return home.addApplication(
            {.name = QStringLiteral("Viewer"), .bundleIdentifier = identifier, .extraInfo = std::move(extra)});
    }

    // A nested bundle with its own identifier.
    QString addNested(const QString& bundle, const QString& relative, const QString& identifier)
    {
        // The relative path counts from the outer Contents folder, and the new bundle gets a
        // Contents folder of its own below it. Passing the returned path back in as the outer
        // bundle nests one level deeper.
        const QString path = bundle + QStringLiteral("/Contents/") + relative;
        home.addFile(path + QStringLiteral("/Contents/Info.plist"),
                     test::plistXml({{QStringLiteral("CFBundleIdentifier"), identifier}}));
        return path;
    }

    // Resolves with fixed caller-supplied values that tests can recognise in the result: Shown
    // comes back as the display name, true as isRunning, and extra.group among the groups. With
    // production set, the default-constructed resolver is used and the fake signatures play no
    // part.
    std::optional<InstalledApplicationDescriptor> resolve(const QString& bundle, bool production = false) const
    {
        const std::optional<ApplicationBundle> opened = ApplicationBundle::open(bundle);
        EXPECT_TRUE(opened);
        const InstalledApplicationMetadataResolver resolver =
            production ? InstalledApplicationMetadataResolver() : InstalledApplicationMetadataResolver(signatures);
        return resolver.resolve(bundle, *opened, QStringLiteral("Shown"), true, {QStringLiteral("extra.group")});
    }
};

// A lies directly in PlugIns and is signed by T1 like the outer application, so it is related. B
// is signed by T2 and is left out. Inner is signed by T1 too, but sits inside A rather than in the
// outer application itself, and is left out as well.
TEST(InstalledApplicationMetadataResolver, RelatesNestedBundlesOfTheSameTeam)
{
    ResolverFixture fixture;
    // The labels are the keys of this dictionary, and the values do not matter. The key nodots has
    // no dot in it and is dropped.
    const QString bundle = fixture.addApplication(
        QStringLiteral("com.example.viewer"),
        {{QStringLiteral("SMPrivilegedExecutables"),
          QVariantMap{{QStringLiteral("com.example.helper"), QStringLiteral("x")}, {QStringLiteral("nodots"), 1}}}});
    // One usable group and two malformed ones, the first starting with a dot, the second
    // containing a slash. Just T1.com.example.shared is expected to survive.
    fixture.signatures->set(bundle,
                            FakeCodeSignatures::signedBy(QStringLiteral("T1"),
                                                         {QStringLiteral("T1.com.example.shared"),
                                                          QStringLiteral(".bad"), QStringLiteral("bad/slash")}));
    const QString a = fixture.addNested(bundle, QStringLiteral("PlugIns/A.appex"), QStringLiteral("com.example.a"));
    const QString b = fixture.addNested(bundle, QStringLiteral("PlugIns/Sub/B.appex"), QStringLiteral("com.other.b"));
    const QString inner = fixture.addNested(a, QStringLiteral("PlugIns/Inner.appex"), QStringLiteral("com.example.in"));
    fixture.signatures->set(a, FakeCodeSignatures::signedBy(QStringLiteral("T1"), {QStringLiteral("group.example.a")}));
    fixture.signatures->set(b, FakeCodeSignatures::signedBy(QStringLiteral("T2"), {QStringLiteral("group.other.b")}));
    fixture.signatures->set(inner, FakeCodeSignatures::signedBy(QStringLiteral("T1")));

    // The trailing slash must be gone from bundleURL, so that one application has one path however
    // the caller spelled it.
    const std::optional<InstalledApplicationDescriptor> resolved = fixture.resolve(bundle + QStringLiteral("/"));
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->bundleURL, bundle);
    EXPECT_EQ(resolved->displayName, QStringLiteral("Shown"));
    EXPECT_TRUE(resolved->isRunning);
    EXPECT_EQ(resolved->teamIdentifier, QStringLiteral("T1"));
    EXPECT_EQ(resolved->codeSignatureStatus, ApplicationCodeSignatureStatus::valid);
    EXPECT_EQ(resolved->installSource, ApplicationInstallSource::vendor);
    EXPECT_EQ(resolved->relatedBundleIdentifiers, QSet<QString>{QStringLiteral("com.example.a")});
    // The union of three origins: the caller's group, the valid group of the outer signature, and
    // the group of the related bundle A. The group of B stays out together with B.
    EXPECT_EQ(resolved->applicationGroupIdentifiers,
              (QSet<QString>{QStringLiteral("extra.group"), QStringLiteral("T1.com.example.shared"),
                             QStringLiteral("group.example.a")}));
    EXPECT_EQ(resolved->declaredPrivilegedExecutableLabels, QSet<QString>{QStringLiteral("com.example.helper")});
    EXPECT_EQ(resolved->version, QStringLiteral("1.0"));
    EXPECT_EQ(resolved->buildVersion, QStringLiteral("1"));
}

// One row: what goes into the bundle and which mechanism must result. The receipt flag also
// decides the expected install source.
struct MechanismCase {
    const char* name;
    QString identifier;
    PlistEntries extra;
    bool receipt;
    ApplicationUpdateMechanism expected;
};

TEST(InstalledApplicationMetadataResolver, ChoosesTheUpdateMechanism)
{
    // The capitals show that the https check ignores case. QUrl turns a scheme into lower case
    // when it parses, so QUrl(feed) is a fair value to compare with.
    const QString feed = QStringLiteral("HTTPS://updates.example.com/appcast.xml");
    // The rows fix an order of precedence: store receipt, usable feed, vendor known by identifier,
    // unsupported. With an https feed com.microsoft.word gets appcast; with a plain http one the
    // feed is ignored and it falls back to Microsoft AutoUpdate. The Chrome match ends at a dot,
    // so com.google.Chrome.helper matches and com.google.Chromeium does not.
    const QList<MechanismCase> cases = {
        {"receipt wins over a feed",
         QStringLiteral("com.example.viewer"),
         {{QStringLiteral("SUFeedURL"), feed}},
         true,
         ApplicationUpdateMechanism::appStore()},
        {"https feed in capitals",
         QStringLiteral("com.microsoft.word"),
         {{QStringLiteral("SUFeedURL"), feed}},
         false,
         ApplicationUpdateMechanism::appcast(QUrl(feed))},
        {"plain http is no feed",
         QStringLiteral("com.microsoft.word"),
         {{QStringLiteral("SUFeedURL"), QStringLiteral("http://updates.example.com/a.xml")}},
         false,
         ApplicationUpdateMechanism::externallyManaged(QStringLiteral("Microsoft AutoUpdate"))},
        {"no host is no feed",
         QStringLiteral("com.example.viewer"),
         {{QStringLiteral("SUFeedURL"), QStringLiteral("https:///a.xml")}},
         false,
         ApplicationUpdateMechanism::unsupported()},
        {"adobe",
         QStringLiteral("com.adobe.x"),
         {},
         false,
         ApplicationUpdateMechanism::externallyManaged(QStringLiteral("Adobe Creative Cloud"))},
        {"chrome helper",
         QStringLiteral("com.google.Chrome.helper"),
         {},
         false,
         ApplicationUpdateMechanism::externallyManaged(QStringLiteral("Google Update"))},
        {"chrome-like name",
         QStringLiteral("com.google.Chromeium"),
         {},
         false,
         ApplicationUpdateMechanism::unsupported()},
        {"case-sensitive vendor",
         QStringLiteral("com.Microsoft.word"),
         {},
         false,
         ApplicationUpdateMechanism::unsupported()},
    };
    for (const MechanismCase& c : cases) {
        // A new fixture per row, because the rows all install an application named Viewer and a
        // receipt must not count for the next row.
        ResolverFixture fixture;
        const QString bundle = fixture.addApplication(c.identifier, c.extra);
        fixture.signatures->set(bundle, FakeCodeSignatures::signedBy(QStringLiteral("T1")));
        if (c.receipt)
            fixture.home.addFile(bundle + QStringLiteral("/Contents/_MASReceipt/receipt"), QByteArray("r"));
        const std::optional<InstalledApplicationDescriptor> resolved = fixture.resolve(bundle);
        ASSERT_TRUE(resolved) << c.name;
        // The values are compared inside EXPECT_TRUE, so the row name is what identifies a
        // failure.
        EXPECT_TRUE(resolved->updateMechanism == c.expected) << c.name;
        EXPECT_EQ(resolved->installSource,
                  c.receipt ? ApplicationInstallSource::appStore : ApplicationInstallSource::vendor)
            << c.name;
    }
}

// Without a readable signature there is no team to compare, so a nested bundle is related by its
// identifier alone. The resolver still returns a descriptor, with the status unavailable and the
// install source unknown.
TEST(InstalledApplicationMetadataResolver, ProductionReaderIsUnavailableAndRelatesEveryNestedBundle)
{
    ResolverFixture fixture;
    const QString bundle = fixture.addApplication(QStringLiteral("com.example.viewer"));
    fixture.addNested(bundle, QStringLiteral("Library/LoginItems/Helper.app"), QStringLiteral("com.example.helper"));
    // Left out even though no team check applies, because its identifier has no dot.
    fixture.addNested(bundle, QStringLiteral("XPCServices/Bad.xpc"), QStringLiteral("nodots"));

    const std::optional<InstalledApplicationDescriptor> resolved = fixture.resolve(bundle, true);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->codeSignatureStatus, ApplicationCodeSignatureStatus::unavailable);
    EXPECT_EQ(resolved->installSource, ApplicationInstallSource::unknown);
    EXPECT_FALSE(resolved->teamIdentifier);
    EXPECT_EQ(resolved->applicationGroupIdentifiers, QSet<QString>{QStringLiteral("extra.group")});
    EXPECT_EQ(resolved->relatedBundleIdentifiers, QSet<QString>{QStringLiteral("com.example.helper")});
}

// The bundle itself opens, but an empty identifier gives no descriptor at all rather than one with
// an empty field.
TEST(InstalledApplicationMetadataResolver, NoIdentifierNoDescriptor)
{
    ResolverFixture fixture;
    EXPECT_FALSE(fixture.resolve(fixture.addApplication(QString())));
}

// Feeds real resolver output to the service, so the mechanism picked by the one and the wording
// picked by the other are checked together.
TEST(InstalledApplicationUpdateService, SaysWhoUpdatesEachResolvedApplicationInListOrder)
{
    EXPECT_TRUE(InstalledApplicationUpdateService().assess({}).isEmpty());

    using State = InstalledApplicationUpdateState;
    // Results are matched to these rows by index at the end, so the order counts. Feeder has both
    // a com.microsoft identifier and an https feed, and the feed decides: the built-in updater is
    // named, not Microsoft AutoUpdate.
    const struct {
        const char* name;
        const char* identifier;
        PlistEntries extra;
        bool receipt;
        State expected;
    } cases[] = {
        {"Browser",
         "com.google.Chrome.canary",
         {},
         false,
         State::managedExternally(QStringLiteral("Google Update"),
                                  QStringLiteral("Updates are installed by Google Update."))},
        {"Sketcher",
         "com.adobe.sketch",
         {},
         false,
         State::managedExternally(QStringLiteral("Adobe Creative Cloud"),
                                  QStringLiteral("Updates are installed by Adobe Creative Cloud."))},
        {"Store",
         "com.example.store",
         {},
         true,
         State::managedExternally(QStringLiteral("Mac App Store"),
                                  QStringLiteral("The App Store securely checks and installs this app's updates."))},
        {"Feeder",
         "com.microsoft.feeder",
         {{QStringLiteral("SUFeedURL"), QStringLiteral("https://updates.example.com/appcast.xml")}},
         false,
         State::managedExternally(QStringLiteral("Built-in updater"),
                                  QStringLiteral("Open the app to use its developer-supplied Vivuvar updater."))},
        {"Loner", "com.example.loner", {}, false, State::unsupported()},
    };
    // One fixture holds all these applications, so the rows need distinct names to land in
    // distinct bundles.
    ResolverFixture fixture;
    QList<InstalledApplicationSummary> summaries;
    for (const auto& example : cases) {
        const QString bundle = fixture.home.addApplication({.name = QString::fromLatin1(example.name),
                                                            .bundleIdentifier = QString::fromLatin1(example.identifier),
                                                            .extraInfo = example.extra});
        if (example.receipt)
            fixture.home.addFile(bundle + QStringLiteral("/Contents/_MASReceipt/receipt"), QByteArray("r"));
        const std::optional<InstalledApplicationDescriptor> resolved = fixture.resolve(bundle);
        // A row that does not resolve ends the test here, which keeps summaries aligned with
        // cases.
        ASSERT_TRUE(resolved) << example.name;
        summaries.append({.application = *resolved});
    }

    const QList<InstalledApplicationUpdateAssessment> assessments =
        InstalledApplicationUpdateService().assess(summaries);
    // Must hold before the loop, which uses one index for all three lists.
    ASSERT_EQ(assessments.size(), summaries.size());
    for (qsizetype index = 0; index < assessments.size(); ++index) {
        EXPECT_EQ(assessments[index].application, summaries[index].application) << cases[index].name;
        EXPECT_EQ(assessments[index].id(), summaries[index].application.bundleURL) << cases[index].name;
        EXPECT_EQ(assessments[index].state, cases[index].expected) << cases[index].name;
    }
}

} // namespace
} // namespace corvane
