/*
 * Checks which leftovers of an application the collector reports before an uninstall: launchd
 * jobs, privileged helpers, system extensions and package receipts. Each test builds a home folder
 * and a system root in a fixture, describes the application with viewer(), and compares the ids of
 * what collect() returns. An id is the kind and a name joined by a colon, so one list shows what
 * was found, what was left out and in which order. The tests clear the descriptor fields and
 * collector roots they do not need, which leaves a single way for a result to arise.
 */
#include "tools/applications/ApplicationUninstallAdvisoryCollector.h"

#include "platform/foundation/SystemLocations.h"
#include "support/FakeTool.h"
#include "support/HomeFixture.h"
#include "tools/applications/InstalledApplicationDescriptor.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::HomeFixture;

// Each identifier here feeds a different rule: the related one ties a job that names it, and the
// helper label becomes an advisory by itself. Tests that want neither clear those lists.
InstalledApplicationDescriptor viewer(const QString& bundle)
{
    InstalledApplicationDescriptor application;
    application.bundleURL = bundle;
    application.bundleIdentifier = QStringLiteral("com.example.viewer");
    application.relatedBundleIdentifiers = {QStringLiteral("com.example.viewer.agent")};
    application.declaredPrivilegedExecutableLabels = {QStringLiteral("com.example.helper")};
    return application;
}

QStringList ids(const QList<ApplicationUninstallAdvisory>& advisories)
{
    QStringList result;
    for (const ApplicationUninstallAdvisory& advisory : advisories)
        result.append(advisory.id());
    return result;
}

TEST(ApplicationUninstallAdvisories, FindsHelpersJobsAndExtensionsInOrder)
{
    HomeFixture home;
    const QString bundle = home.addApplication(
        {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    // The advisory is named after the identifier in this Info.plist, com.example.viewer.net, and
    // not after the folder name Net.
    home.addFile(bundle + QStringLiteral("/Contents/Library/SystemExtensions/Net.systemextension/Contents/Info.plist"),
                 test::plistXml({{QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.viewer.net")}}));
    // Tied only by the related identifier; a program elsewhere.
    home.addFile(QStringLiteral("Library/LaunchAgents/tied.plist"),
                 test::plistXml({{QStringLiteral("Label"), QStringLiteral("com.example.tied")},
                                 {QStringLiteral("AssociatedBundleIdentifiers"),
                                  QStringList{QStringLiteral("com.example.viewer.agent")}},
                                 {QStringLiteral("Program"), QStringLiteral("/usr/bin/true")}}));
    // A program inside the bundle, no label; the same file in the daemons folder loses.
    const QByteArray inside = test::plistXml(
        {{QStringLiteral("ProgramArguments"), QStringList{bundle + QStringLiteral("/Contents/MacOS/agent")}}});
    // Without a Label the job is known by its file name, hence the id launchdJob:inside. The copy
    // in the daemons folder gets the same id, and only one of the two is reported.
    home.addFile(QStringLiteral("Library/LaunchAgents/inside.plist"), inside);
    const SystemLocations system = SystemLocations::underRoot(home.rootPath());
    home.addFile(system.launchDaemons() + QStringLiteral("/inside.plist"), inside);
    // Nothing but BundleProgram links this job to the application: it has no associated
    // identifier, and its path is relative to the bundle.
    home.addFile(system.launchDaemons() + QStringLiteral("/relative.plist"),
                 test::plistXml({{QStringLiteral("Label"), QStringLiteral("com.example.relative")},
                                 {QStringLiteral("BundleProgram"), QStringLiteral("Contents/MacOS/agent")}}));
    // Beside the bundle, with a name that only begins like it; an upper-case extension; a link.
    home.addFile(QStringLiteral("Library/LaunchAgents/beside.plist"),
                 test::plistXml({{QStringLiteral("Program"), bundle + QStringLiteral("-tools/agent")}}));
    // This file and the link below describe a job that would match by its program, so only their
    // file names or kind can keep them out; otherwise launchdJob:upper and launchdJob:link would
    // appear.
    home.addFile(QStringLiteral("Library/LaunchAgents/upper.PLIST"), inside);
    home.addSymlink(QStringLiteral("Library/LaunchAgents/link.plist"),
                    home.path(QStringLiteral("Library/LaunchAgents/inside.plist")));

    const QList<ApplicationUninstallAdvisory> advisories =
        ApplicationUninstallAdvisoryCollector::make(home.homePath(), system).collect(viewer(bundle));

    // The order is not that of discovery: the relative job comes from the daemons folder, which is
    // searched after the home folder, yet it is listed first. The ids stand in plain alphabetical
    // order.
    EXPECT_EQ(
        ids(advisories),
        (QStringList{QStringLiteral("launchdJob:com.example.relative"), QStringLiteral("launchdJob:com.example.tied"),
                     QStringLiteral("launchdJob:inside"), QStringLiteral("privilegedHelper:com.example.helper"),
                     QStringLiteral("systemExtension:com.example.viewer.net")}));
    // This job lies in the system's daemons folder, the next two in the user's own LaunchAgents,
    // and that decides whether an administrator is needed.
    EXPECT_TRUE(advisories[0].requiresAdministrator);
    EXPECT_FALSE(advisories[1].requiresAdministrator);
    EXPECT_FALSE(advisories[2].requiresAdministrator) << "found first under the home folder";
    EXPECT_EQ(advisories[3].detail,
              QStringLiteral("The app declares com.example.helper. Corvane will keep it until a "
                             "typed administrator operation can revalidate and remove it safely."));
    EXPECT_EQ(advisories[4].title, QStringLiteral("System extension detected"));
    EXPECT_TRUE(advisories[4].requiresAdministrator);
    for (const ApplicationUninstallAdvisory& advisory : advisories)
        EXPECT_EQ(advisory.removalSupport, ApplicationRemovalSupport::vendorFlowRequired);
}

TEST(ApplicationUninstallAdvisories, AJobNamingTheBundleInTheOtherUnicodeFormIsTheApps)
{
    HomeFixture home;
    // The bundle's name composed, the job's program path decomposed, as another tool may write it.
    const QString bundle = home.addApplication(
        {.name = QStringLiteral("Caf\u00e9"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    // Here é is an e followed by U+0301, in the bundle's name the single character U+00E9. The two
    // names look alike but have 9 and 8 code units with the extension, so comparing them unit by
    // unit would miss the job.
    const QString decomposed = home.applicationsPath() + QStringLiteral("/Cafe\u0301.app/Contents/MacOS/agent");
    home.addFile(QStringLiteral("Library/LaunchAgents/cafe.plist"),
                 test::plistXml({{QStringLiteral("Label"), QStringLiteral("com.example.cafe")},
                                 {QStringLiteral("Program"), decomposed}}));
    // An e with U+0300 is è, a different letter in either form. A comparison that dropped accents
    // altogether would wrongly report this job.
    home.addFile(QStringLiteral("Library/LaunchAgents/other.plist"),
                 test::plistXml({{QStringLiteral("Label"), QStringLiteral("com.example.other")},
                                 {QStringLiteral("Program"),
                                  home.applicationsPath() + QStringLiteral("/Cafe\u0300.app/Contents/MacOS/agent")}}));
    const SystemLocations system = SystemLocations::underRoot(home.rootPath());

    InstalledApplicationDescriptor application = viewer(bundle);
    // With no related identifier and no helper label, the program path is all that can tie a job
    // to the application, and no helper advisory joins the list.
    application.relatedBundleIdentifiers.clear();
    application.declaredPrivilegedExecutableLabels.clear();
    EXPECT_EQ(ids(ApplicationUninstallAdvisoryCollector::make(home.homePath(), system).collect(application)),
              QStringList{QStringLiteral("launchdJob:com.example.cafe")})
        << "another accent is another bundle";
}

TEST(ApplicationUninstallAdvisories, PackageReceiptsFromTheToolAndNoneWhenItHangs)
{
    HomeFixture home;
    const QString bundle = home.addApplication(
        {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    const SystemLocations system = SystemLocations::underRoot(home.rootPath());
    ApplicationUninstallAdvisoryCollector collector =
        ApplicationUninstallAdvisoryCollector::make(home.homePath(), system);
    // No launchd folders are searched, so that the list holds receipts alone.
    collector.launchdRoots.clear();
    // The same package is listed twice on purpose; the single id expected below shows that repeats
    // are merged.
    const QByteArray answer =
        test::plistXml({{QStringLiteral("path-info"),
                         QVariantList{QVariantMap{{QStringLiteral("pkgid"), QStringLiteral("com.example.pkg")}},
                                      QVariantMap{{QStringLiteral("pkgid"), QStringLiteral("com.example.pkg")}}}}});
    // The script answers only when its first argument is --file-info-plist and fails otherwise, so
    // the test also pins how the tool is called. The quoted 'EOF' keeps the shell from expanding
    // anything in the answer, and the closing EOF has to stand on a line of its own.
    test::makeFakeTool(home.rootPath(), QStringLiteral("usr/sbin/pkgutil"),
                       "[ \"$1\" = --file-info-plist ] || exit 1\ncat <<'EOF'\n" + answer + "EOF\n");

    InstalledApplicationDescriptor application = viewer(bundle);
    application.declaredPrivilegedExecutableLabels.clear();
    const QList<ApplicationUninstallAdvisory> receipts = collector.collect(application);
    // Stops the test on a mismatch, since the next line reads the first element.
    ASSERT_EQ(ids(receipts), QStringList{QStringLiteral("packageReceipt:com.example.pkg")});
    EXPECT_EQ(receipts[0].title, QStringLiteral("Package-managed installation"));

    // The same collector runs the tool again, so the receipt found before must not reappear. exec
    // puts sleep in the place of the shell, so ending the process ends the sleep too and leaves no
    // child behind.
    test::makeFakeTool(home.rootPath(), QStringLiteral("usr/sbin/pkgutil"), "exec sleep 600\n");
    // Far below the 600 seconds of the fake tool, so the limit is what ends the wait. A tool that
    // runs out of time counts as having no receipts, and collect() still returns.
    collector.packageToolTimeLimitSeconds = 0.2;
    EXPECT_TRUE(collector.collect(application).isEmpty());
}

} // namespace
} // namespace corvane
