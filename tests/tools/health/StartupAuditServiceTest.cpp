/*
 * Checks the startup audit at three depths: the wording of a certificate summary, the verdict on a
 * single background item, and a whole run over folders laid out in a fixture home. Code signatures
 * come from a fake that answers by path, so a test decides what a program or application reads as.
 * In the run tests, files, links and signatures are put in place first, then audit() builds a
 * service over them and run() returns the findings. The service and the test hold the same fake
 * through a shared pointer, so a signature set after the service is built still counts.
 */
#include "tools/health/StartupAuditService.h"

#include "platform/apps/ApplicationLocator.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/ipc/BackgroundItemFolders.h"
#include "support/FakeCodeSignatures.h"
#include "support/HomeFixture.h"
#include "tools/startup/LegacyBackgroundItemScanService.h"
#include "tools/startup/SystemdUnitStates.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane {

// googletest finds this through argument-dependent lookup, so it has to stay in the namespace of
// the type; inside the unnamed namespace below it would not be picked up. The quotes make stray
// white space in a name visible when a comparison fails.
void PrintTo(const StartupFinding::Signature& signature, std::ostream* out)
{
    *out << static_cast<int>(signature.kind) << " \"" << signature.developerName.toStdString() << '"';
}

namespace {

using test::FakeCodeSignatures;
using test::HomeFixture;
using Kind = StartupFinding::Signature::Kind;

// A valid status and a summary are both needed to reach an Apple or developer verdict, so this
// sets the two together.
CodeSignatureFacts auditSignedWith(const QString& summary)
{
    CodeSignatureFacts facts;
    facts.status = CodeSignatureFacts::Status::valid;
    facts.leafCertificateSummary = summary;
    return facts;
}

// The leaf summary keeps its default. Passing valid therefore gives the case of a good signature
// that names nobody, which is expected to be judged unknown.
CodeSignatureFacts auditSignatureOf(CodeSignatureFacts::Status status)
{
    CodeSignatureFacts facts;
    facts.status = status;
    return facts;
}

// Hands out fixed records, or fails as a scan can.
class ScriptedBackgroundItemScan final : public BackgroundItemScanning {
public:
    // The stop token is ignored: the scan has no work to interrupt and gives the same answer each
    // time it is called.
    QList<BackgroundItemRecord> scan(std::stop_token) const override
    {
        // Failure is tested before the records are handed out, so a scan that has both set throws
        // and its records never reach the audit.
        if (fails)
            throw std::runtime_error("the scan broke");
        return records;
    }

    QList<BackgroundItemRecord> records;
    bool fails = false;
};

// An Apple verdict carries an empty developer name, and so does an unknown one; only
// Kind::developer comes with text.
TEST(StartupAuditSummaryTest, ApplesSummariesAreApplesAndOthersNameTheirDeveloper)
{
    struct Case {
        const char* summary;
        Kind kind;
        const char* developer;
    };
    // In "Developer ID Application: Bo (Beta) (ABCDE12345)" only the last bracketed group goes,
    // leaving "Bo (Beta)". In "Developer ID Application: Two: Colons (T1)" only the text up to the
    // first colon goes, leaving "Two: Colons". Spaces and tabs around a name are trimmed but a
    // trailing newline is kept. When nothing is left after the cutting, as with "Developer ID
    // Application: (ABCDE12345)", the verdict is unknown and not a developer without a name.
    const Case cases[] = {
        {"Apple iPhone OS Application Signing", Kind::apple, ""},
        {"Apple Worldwide Developer Relations", Kind::apple, ""},
        {"Apple Development: Someone (ABCDE12345)", Kind::apple, ""},
        {"Software Signing", Kind::apple, ""},
        {"3rd Party Mac Developer Application: Acme, Inc. (Z9Y8X7W6)", Kind::developer, "Acme, Inc."},
        {"Developer ID Application: Bo (Beta) (ABCDE12345)", Kind::developer, "Bo (Beta)"},
        {"Developer ID Application: Two: Colons (T1)", Kind::developer, "Two: Colons"},
        // Only the exact words, and only "Apple" followed by a space, are Apple's.
        {"Software Signing Team", Kind::developer, "Software Signing Team"},
        {"AppleSeed Labs", Kind::developer, "AppleSeed Labs"},
        {"Plain Name", Kind::developer, "Plain Name"},
        {"\t Padded Name \t", Kind::developer, "Padded Name"},
        {"Broken Name\n", Kind::developer, "Broken Name\n"},
        {"   ", Kind::unknown, ""},
        {"", Kind::unknown, ""},
        {"Developer ID Application: (ABCDE12345)", Kind::unknown, ""},
    };
    for (const Case& c : cases) {
        const StartupFinding::Signature signature =
            StartupAuditService::signatureForCertificateSummary(QString::fromUtf8(c.summary));
        EXPECT_EQ(signature, (StartupFinding::Signature{c.kind, QString::fromUtf8(c.developer)})) << c.summary;
    }
}

TEST(StartupAuditSignatureTest, TheApplicationIsJudgedBeforeTheItemsOwnProgram)
{
    HomeFixture fixture;
    const QString signedApp = fixture.addApplication({.name = "Signed", .bundleIdentifier = "com.example.signed"});
    // The tool has to exist on disk, since a missing file is reported as missingProgram whatever
    // its signature says.
    const QString tool = fixture.addFile("bin/tool", "#!/bin/sh\n");
    // Only the path is made here, not a file, so both the direct case and the dangling link below
    // end at nothing.
    const QString gone = fixture.path("bin/gone");
    const QString linkToGone = fixture.addSymlink("bin/dangling", gone);
    const auto signatures = std::make_shared<FakeCodeSignatures>();
    signatures->set(signedApp, auditSignedWith("Developer ID Application: Signer Ltd (S1)"));
    signatures->set(tool, auditSignatureOf(CodeSignatureFacts::Status::unsigned_));
    // One service serves all the cases; what changes between them is the record and the fake's
    // answer for the tool.
    const StartupAuditService audit(std::make_shared<ScriptedBackgroundItemScan>(), signatures);

    struct Case {
        const char* name;
        std::optional<QString> application;
        std::optional<QString> executable;
        std::optional<CodeSignatureFacts> toolSignature; // what the tool reads as, when not unsigned
        StartupFinding::Signature expected;
    };
    // The order of judgement shows in two rows. With a signed application and an unsigned tool the
    // result is the application's developer, and with an application that is gone the result is
    // missingProgram although the tool is there. The item's own program decides only when the
    // record names no application.
    const Case cases[] = {
        {"signed app, unsigned own program", signedApp, tool, {}, StartupFinding::Signature::developer("Signer Ltd")},
        {"own program only", {}, tool, {}, {Kind::unsigned_}},
        {"modified after signing", {}, tool, auditSignatureOf(CodeSignatureFacts::Status::invalid), {Kind::unsigned_}},
        {"unreadable signature", {}, tool, auditSignatureOf(CodeSignatureFacts::Status::unavailable), {Kind::unknown}},
        {"valid without a leaf summary",
         {},
         tool,
         auditSignatureOf(CodeSignatureFacts::Status::valid),
         {Kind::unknown}},
        {"signed by Apple", {}, tool, auditSignedWith("Software Signing"), {Kind::apple}},
        {"application gone, own program there",
         fixture.path("Applications/Gone.app"),
         tool,
         {},
         {Kind::missingProgram}},
        {"program gone", {}, gone, {}, {Kind::missingProgram}},
        {"link to a program that is gone", {}, linkToGone, {}, {Kind::missingProgram}},
        {"no program", {}, {}, {}, {Kind::unknown}},
        {"empty program", {}, QString(), {}, {Kind::unknown}},
        // A bare name is found through the service manager's search path, not in this
        // process's working folder.
        {"bare program name", {}, QStringLiteral("tool"), {}, {Kind::unknown}},
    };
    for (const Case& c : cases) {
        // Set again on each pass, so a signature given by one case does not carry over into the
        // next. Cases that give none fall back to unsigned.
        signatures->set(tool, c.toolSignature.value_or(auditSignatureOf(CodeSignatureFacts::Status::unsigned_)));
        BackgroundItemRecord record;
        // Nothing is written at this path, so the verdict cannot depend on the content of the
        // item's file.
        record.plistURL = QUrl::fromLocalFile(fixture.path("Library/LaunchAgents/item.plist"));
        // Left unset when the case has no application. That differs from a URL to a bundle that
        // does not exist, which counts as a missing program.
        if (c.application)
            record.applicationURL = QUrl::fromLocalFile(*c.application);
        record.executablePath = c.executable;

        EXPECT_EQ(audit.signature(record), c.expected) << c.name;
    }
}

// googletest builds a new fixture object for each test, so files and signatures set in one test
// are not seen by the next.
class StartupAuditRunTest : public ::testing::Test {
protected:
    // Rooting the system locations in the fixture keeps the real machine's startup folders out of
    // the results.
    SystemLocations system() const { return SystemLocations::underRoot(fixture.rootPath()); }

    // The scan the Startup Items tool makes, over the fixture's seven folders.
    StartupAuditService audit() const
    {
        // A new service is built on each call, over the folders as the test has laid them out.
        return StartupAuditService(
            std::make_shared<LegacyBackgroundItemScanService>(
                LegacyBackgroundItemScanService::defaultLocations(fixture.homePath(), system()),
                [locator = ApplicationLocator({fixture.applicationsPath()})](const QString& identifier) {
                    // The locator is captured by value, so the callback stays usable after audit()
                    // has returned. An identifier with no application gives an empty optional, not
                    // an empty URL.
                    const std::optional<QString> path = locator.bundlePath(identifier);
                    return path ? std::optional<QUrl>(QUrl::fromLocalFile(*path)) : std::nullopt;
                },
                LegacyBackgroundItemScanService::hostStatus(
                    SystemdUnitStates::forUser(fixture.homePath(), system(), {}))),
            signatures);
    }

    // The label serves as both the file name and the Label key, so a second call with the same
    // label writes to the same path instead of adding an item.
    QString addAgent(const QString& label, const QString& program) const
    {
        return fixture.addFile("Library/LaunchAgents/" + label + ".plist",
                               test::plistXml({{"Label", label}, {"ProgramArguments", QStringList{program}}}));
    }

    HomeFixture fixture;
    std::shared_ptr<FakeCodeSignatures> signatures = std::make_shared<FakeCodeSignatures>();
};

TEST_F(StartupAuditRunTest, ItemsThatNeedALookComeFirstThenTheRestByName)
{
    const QString acme = fixture.addApplication({.name = "Acme", .bundleIdentifier = "com.acme.app"});
    const QString acmeProgram = acme + "/Contents/MacOS/Acme";
    addAgent("com.acme.agent", acmeProgram);
    signatures->set(acme, auditSignedWith("Developer ID Application: Acme, Inc. (Z9Y8X7W6)"));
    // The program inside the bundle is made unsigned on purpose: Acme must still come out under
    // its developer's name, which shows that the bundle's signature is the one that counts.
    signatures->set(acmeProgram, auditSignatureOf(CodeSignatureFacts::Status::unsigned_));

    // No file is created at this path, which makes the item a missing program.
    addAgent("com.example.Bar", fixture.rootPath() + "/opt/bar/bar-agent");

    const QString zed = fixture.addFile(fixture.rootPath() + "/usr/bin/zed-sync", "#!/bin/sh\n");
    const QString zedUnit =
        fixture.addFile(".config/systemd/user/zed-sync.service", "[Service]\nExecStart=" + zed.toUtf8() + " --watch\n");
    // The unit file alone does not make the item start; this link in the wants folder turns it on.
    fixture.addSymlink(".config/systemd/user/default.target.wants/zed-sync.service", zedUnit);
    signatures->set(zed, auditSignatureOf(CodeSignatureFacts::Status::unsigned_));

    const QString able = fixture.addFile(fixture.rootPath() + "/usr/libexec/abled", "#!/bin/sh\n");
    addAgent("com.example.Able", able);
    signatures->set(able, auditSignedWith("Software Signing"));

    const QString item = fixture.addFile(fixture.rootPath() + "/usr/libexec/itemd", "#!/bin/sh\n");
    // Item-10 is written before Item-2, and plain text order would also put it first. The expected
    // list has Item 2 before Item 10, so digits must be compared as numbers. No signature is set
    // for their program, hence the unknown verdict.
    addAgent("com.example.Item-10", item);
    addAgent("com.example.Item-2", item);

    const QList<StartupFinding> findings = audit().run();

    struct Expected {
        const char* displayName;
        StartupFinding::Signature signature;
    };
    // Missing and unsigned programs lead, then the rest by name. The unknown items are sorted
    // among the rest and not raised to the top.
    const Expected expected[] = {
        {"Bar", {Kind::missingProgram}}, {"zed sync", {Kind::unsigned_}},
        {"Able", {Kind::apple}},         {"Acme", StartupFinding::Signature::developer("Acme, Inc.")},
        {"Item 2", {Kind::unknown}},     {"Item 10", {Kind::unknown}},
    };
    // This must stop the test on a mismatch, because the loop uses the finding's index to read the
    // expected array.
    ASSERT_EQ(findings.size(), std::size(expected));
    for (qsizetype index = 0; index < findings.size(); ++index) {
        const StartupFinding& finding = findings.at(index);
        EXPECT_EQ(finding.record.displayName, QString::fromUtf8(expected[index].displayName)) << index;
        EXPECT_EQ(finding.signature, expected[index].signature) << expected[index].displayName;
        EXPECT_EQ(finding.id(), finding.record.plistURL.toLocalFile()) << expected[index].displayName;
        // The birth time of the item's own file, where the file system keeps one.
        const QDateTime born = QFileInfo(finding.id()).birthTime();
        EXPECT_EQ(finding.addedAt.has_value(), born.isValid()) << expected[index].displayName;
        // The expectation above does not stop the test when it fails, so both values are checked
        // again before they are used.
        if (finding.addedAt && born.isValid()) {
            EXPECT_EQ(finding.addedAt->toMSecsSinceEpoch(), born.toMSecsSinceEpoch()) << expected[index].displayName;
        }
    }
}

// The audit holds the units that start for this user as the service manager resolves them.
TEST_F(StartupAuditRunTest, SharedUnitsCountAsThisUsersLinksAndMasksSayAndAMaskIsNoItem)
{
    const QString sharedUnits = system().path(u"/etc/systemd/user");
    const QString userUnits = fixture.path(".config/systemd/user");
    const QByteArray unit = "[Service]\nExecStart=/usr/bin/true\n";
    fixture.addFile(sharedUnits + "/chosen.service", unit);
    // The unit is in the shared folder but the link is the user's own, and that is enough to make
    // it this user's item.
    fixture.addSymlink(userUnits + "/default.target.wants/chosen.service", sharedUnits + "/chosen.service");
    // Both units are turned on by links in the shared folder, so they would be listed if the
    // user's masks below had no effect.
    for (const char* name : {"refused.service", "nulled.service"}) {
        const QString file = fixture.addFile(sharedUnits + "/" + name, unit);
        fixture.addSymlink(sharedUnits + "/default.target.wants/" + name, file);
    }
    // systemd treats an empty unit file, like a link to /dev/null, as a mask. Either one in the
    // user's folder hides the shared unit of the same name.
    fixture.addFile(userUnits + "/refused.service");
    fixture.addSymlink(userUnits + "/nulled.service", "/dev/null");
    // A unit installed in the user's data folder, which the user's own link starts.
    const QString dataUnits = fixture.path(".local/share/systemd/user");
    fixture.addFile(dataUnits + "/installed.service", unit);
    fixture.addSymlink(userUnits + "/default.target.wants/installed.service", dataUnits + "/installed.service");

    QStringList found;
    for (const StartupFinding& finding : audit().run())
        found << finding.record.label + QLatin1Char(' ') + finding.id();
    // The path is that of the unit file itself, not of the link that starts it.
    const QStringList expected = {"chosen.service " + sharedUnits + "/chosen.service",
                                  "installed.service " + dataUnits + "/installed.service"};
    EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
}

// Items are listed by name alone, so no two share one while their labels tell them apart.
TEST_F(StartupAuditRunTest, ItemsThatWouldShareANameAreNamedApartByTheirLabels)
{
    // Three of these labels end in "agent", so that word alone cannot name them. Two parts are
    // enough for "system.agent", but "user.agent" would still be shared, so those two grow to
    // "keystone.user.agent" and "sync.user.agent". Bar has no rival and stays short.
    const QString gone = fixture.rootPath() + "/opt/gone/run";
    for (const char* label : {"com.google.keystone.user.agent", "com.google.keystone.system.agent",
                              "com.example.sync.user.agent", "com.example.Bar"})
        addAgent(QString::fromLatin1(label), gone);
    // Two of one application, and one that has the application's name to itself.
    const QString acme = fixture.addApplication({.name = "Acme", .bundleIdentifier = "com.acme.app"});
    addAgent("com.acme.updater", acme + "/Contents/MacOS/Acme");
    addAgent("com.acme.helper", acme + "/Contents/MacOS/Acme");
    const QString solo = fixture.addApplication({.name = "Solo", .bundleIdentifier = "com.solo.app"});
    // This label also ends in "agent" but takes no part in that clash, as the item goes by its
    // application's name.
    addAgent("com.solo.agent", solo + "/Contents/MacOS/Solo");
    // One label in the user's folder and in every user's: nothing in it tells them apart.
    addAgent("com.example.twin", gone);
    // Written directly because addAgent only writes to the user's folder.
    fixture.addFile(fixture.rootPath() + "/Library/LaunchAgents/com.example.twin.plist",
                    test::plistXml({{"Label", "com.example.twin"}, {"ProgramArguments", QStringList{gone}}}));

    QStringList names;
    for (const StartupFinding& finding : audit().run())
        names << finding.record.displayName;
    // Sorted because only the names matter here. The sort is case-sensitive, which puts capitals
    // before small letters in the expected list.
    names.sort();
    EXPECT_EQ(names,
              (QStringList{"Acme (helper)", "Acme (updater)", "Bar", "Solo", "keystone.user.agent", "sync.user.agent",
                           "system.agent", "twin", "twin"}));
}

// A broken item whose label the helper refuses is still audited; one that is turned off does not
// start, so its missing program is no finding, whether its file turns it off or the host does (a
// unit with no link in a "*.wants" folder).
TEST_F(StartupAuditRunTest, ARefusedLabelIsAuditedAndATurnedOffItemIsNot)
{
    addAgent("homebrew.mxcl.postgresql@14", fixture.rootPath() + "/opt/homebrew/bin/postgres");
    fixture.addFile("Library/LaunchAgents/com.example.off.plist",
                    test::plistXml({{"Label", "com.example.off"},
                                    {"ProgramArguments", QStringList{fixture.rootPath() + "/opt/off/run"}},
                                    {"Disabled", true}}));
    fixture.addFile(".config/systemd/user/stray.service",
                    "[Service]\nExecStart=" + fixture.rootPath().toUtf8() + "/opt/stray/run\n");

    const QList<StartupFinding> findings = audit().run();
    // Has to stop the test on failure, since the lines below read the first finding.
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].record.label, QStringLiteral("homebrew.mxcl.postgresql@14"));
    EXPECT_EQ(findings[0].signature, StartupFinding::Signature{Kind::missingProgram});
    EXPECT_FALSE(findings[0].record.isRemovable());
}

TEST_F(StartupAuditRunTest, AScanThatCannotRunGivesNoFindings)
{
    // The fixture starts out with this folder. Removing it leaves none of the seven, and also
    // frees its path for the plain file written there below.
    ASSERT_TRUE(QDir(fixture.path("Library/LaunchAgents")).removeRecursively());
    EXPECT_TRUE(audit().run().isEmpty()) << "none of the seven folders there";

    // Every one of the seven folders is a file: there, but nothing can be listed.
    for (const BackgroundItemFolder& folder : backgroundItemFolders(fixture.homePath(), system()))
        fixture.addFile(folder.path, "not a folder");
    EXPECT_TRUE(audit().run().isEmpty()) << "none of the seven folders listable";

    auto broken = std::make_shared<ScriptedBackgroundItemScan>();
    // A record is supplied so that the empty result can only come from the exception, not from a
    // scan that had nothing to report.
    broken->records = {BackgroundItemRecord{}};
    broken->fails = true;
    EXPECT_TRUE(StartupAuditService(broken, signatures).run().isEmpty()) << "the scan throws";
}

} // namespace
} // namespace corvane
