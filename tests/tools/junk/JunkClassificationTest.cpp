/*
 * Checks how junk cleanup judges a path and how it words the group the path is shown in. A test
 * builds a ScanTarget, which says what kind of folder is scanned and from which root, and asks the
 * service to classify a path below it; the answer is a category, an optional owner and the allowed
 * root, or nothing when the entry is to be left alone. verdictOf() checks the root and
 * expectVerdict() compares the rest. Login items are judged by the content of real property lists
 * written into the fixture's home, and application owners by bundles installed there. The last
 * test feeds hand-made classifications to groupMetadata().
 */
#include "JunkServiceFixture.h"

#include "tools/junk/Classification.h"
#include "tools/junk/DirectoryFacts.h"
#include "tools/junk/JunkClassification.h"
#include "tools/junk/ScanTarget.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace corvane {
namespace {

using C = JunkCleanupCategory;
using junk::Classification;
using junk::ScanTarget;
using junk::ScanTargetKind;
using test::JunkServiceFixture;
using test::PlistEntries;

// What the tables compare: a classification without its allowed root, which verdictOf() checks on
// its own. An empty owner means that the entry is junk but no application is known for it.
struct Verdict {
    C category;
    std::optional<QString> owner;
};

// Every classification made for a target must carry exactly that target's root, so this is checked
// here for each table row. EXPECT is used because GoogleTest's ASSERT macros cannot return from a
// function with a result.
std::optional<Verdict> verdictOf(const std::optional<Classification>& classification, const ScanTarget& target)
{
    if (!classification)
        return std::nullopt;
    EXPECT_EQ(classification->allowedRoot, target.root);
    return Verdict{classification->category, classification->ownerBundleIdentifier};
}

// Presence is compared first and fatally, so the values below are read only when both sides have
// one. The fatal failure leaves just this function, and the caller's loop goes on with its next
// case. Categories are compared as text, so a mismatch prints their names.
void expectVerdict(const std::optional<Verdict>& actual, const std::optional<Verdict>& expected)
{
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (!expected)
        return;
    EXPECT_EQ(toString(actual->category), toString(expected->category));
    EXPECT_EQ(actual->owner, expected->owner);
}

TEST(JunkClassificationTest, EntriesBelowEachKindOfTarget)
{
    JunkServiceFixture fixture;
    const QString library = fixture.home.libraryPath();
    const ScanTarget caches =
        ScanTarget::plain(library + QStringLiteral("/Caches"), QStringLiteral("Caches"), ScanTargetKind::sharedCaches);
    const ScanTarget darwin = ScanTarget::plain(fixture.root(QStringLiteral("var/folders/C")),
                                                QStringLiteral("Darwin user caches"), ScanTargetKind::darwinUserCaches);
    const ScanTarget system = ScanTarget::plain(fixture.root(QStringLiteral("Library/Caches")),
                                                QStringLiteral("System caches"), ScanTargetKind::systemCaches);
    // The flag makes the difference between user and system logs: Notes.log becomes oldLogs here,
    // install.log becomes systemLogs below. In both, names decide: .log and .log.0.gz are taken,
    // while a plain .gz or a .log.1 is not. Reports such as .ips count below DiagnosticReports, a
    // .crash elsewhere does not, and the DiagnosticReports folder itself is left alone.
    const ScanTarget userLogs = ScanTarget::logs(library + QStringLiteral("/Logs"), QStringLiteral("Logs"), false);
    const ScanTarget systemLogs =
        ScanTarget::logs(fixture.root(QStringLiteral("private/var/log")), QStringLiteral("log"), true);
    const ScanTarget trash =
        ScanTarget::plain(fixture.home.path(QStringLiteral(".Trash")), QStringLiteral("Trash"), ScanTargetKind::trash);
    // This target brings its owner with it, so an entry such as js/index is given to
    // com.microsoft.VSCode though nothing in its own path names that application.
    const ScanTarget support = ScanTarget::applicationSupportCache(
        library + QStringLiteral("/Application Support/Code/Cache"), QStringLiteral("Code \u2014 Cache"),
        QStringLiteral("com.microsoft.VSCode"));

    // The relative path is joined to the target's root. An expected std::nullopt means that
    // classify() must decline the entry, which is as much a part of the rules as the categories
    // are.
    struct Case {
        const ScanTarget* target;
        const char* relative;
        std::optional<Verdict> expected;
    };
    const QString safari = QStringLiteral("com.apple.Safari");
    const QString chrome = QStringLiteral("com.google.Chrome");
    // In the shared caches the leading folders decide, however deep the entry lies. A known name
    // gives its bundle identifier, as Slack does; a name shaped like an identifier is its own
    // owner; SomeTool stays ownerless. Apple's folders are declined unless singled out, as Safari
    // is here and com.apple.mediaanalysisd in the Darwin caches. The app.corvane.Corvane folder is
    // declined too, so its state is never offered as junk.
    const Case cases[] = {
        {&caches, "com.apple.Safari", Verdict{C::browserCaches, safari}},
        {&caches, "com.apple.bird", std::nullopt},
        {&caches, "com.apple.bird/x", std::nullopt},
        {&caches, "Homebrew/downloads/x.tar.gz", Verdict{C::developerCaches, std::nullopt}},
        {&caches, "org.swift.swiftpm", Verdict{C::developerCaches, QStringLiteral("org.swift.swiftpm")}},
        {&caches, "Slack", Verdict{C::applicationCaches, QStringLiteral("com.tinyspeck.slackmacgap")}},
        {&caches, "SomeTool/data", Verdict{C::applicationCaches, std::nullopt}},
        {&caches, "com.example.notes/x", Verdict{C::applicationCaches, QStringLiteral("com.example.notes")}},
        {&caches, "Google/Chrome/Default/Cache/Cache_Data/f_0001", Verdict{C::browserCaches, chrome}},
        {&caches, "Google/Chrome", Verdict{C::browserCaches, chrome}},
        {&caches, "app.corvane.Corvane/state", std::nullopt},
        {&darwin, "clang/ModuleCache/x.pcm", Verdict{C::developerCaches, QStringLiteral("org.llvm.clang")}},
        {&darwin, "com.apple.nsurlsessiond/x", std::nullopt},
        {&darwin, "com.apple.mediaanalysisd/x",
         Verdict{C::applicationCaches, QStringLiteral("com.apple.mediaanalysisd")}},
        {&darwin, "Slack/x", Verdict{C::applicationCaches, QStringLiteral("com.tinyspeck.slackmacgap")}},
        {&system, "siritts/voice/x", Verdict{C::systemCaches, std::nullopt}},
        {&system, "com.apple.other/x", std::nullopt},
        {&userLogs, "DiagnosticReports/Notes.ips", Verdict{C::crashReports, std::nullopt}},
        {&userLogs, "Notes/Notes.crash", std::nullopt},
        {&userLogs, "Notes/Notes.log", Verdict{C::oldLogs, std::nullopt}},
        {&userLogs, "Notes/notes.log.0.gz", Verdict{C::oldLogs, std::nullopt}},
        {&userLogs, "Notes/archive.gz", std::nullopt},
        {&userLogs, "Notes/notes.log.1", std::nullopt},
        {&userLogs, "DiagnosticReports", std::nullopt},
        {&systemLogs, "DiagnosticReports/x.ips", Verdict{C::systemLogs, std::nullopt}},
        {&systemLogs, "install.log", Verdict{C::systemLogs, std::nullopt}},
        {&systemLogs, "wifi.log.0.gz", Verdict{C::systemLogs, std::nullopt}},
        {&systemLogs, "Other/x.crash", std::nullopt},
        {&trash, "Old Project/main.c", Verdict{C::trash, std::nullopt}},
        {&support, "js/index", Verdict{C::applicationCaches, QStringLiteral("com.microsoft.VSCode")}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.relative);
        // For the caches target and "Slack" this gives the library path followed by /Caches/Slack.
        // The test creates none of these files, so the verdict has to come from the path and the
        // target alone.
        const QString url = example.target->root + QLatin1Char('/') + QString::fromUtf8(example.relative);
        expectVerdict(verdictOf(fixture.service().classify(url, *example.target), *example.target), example.expected);
    }
    // A target's root is not an entry of its own, so the scanned folder itself can't be classified
    // as junk.
    EXPECT_EQ(fixture.service().classify(caches.root, caches), std::nullopt);
    // A path outside the target is declined even though its name would fit a log target: the
    // target bounds what may be judged.
    EXPECT_EQ(fixture.service().classify(library + QStringLiteral("/Logs/x.log"), caches), std::nullopt);
}

// For a container the owner decides alone, and the path below it plays no part.
TEST(JunkClassificationTest, ContainerCachesByOwner)
{
    struct Case {
        const char* owner;
        std::optional<Verdict> expected;
    };
    // Apple's containers are declined unless singled out: com.apple.mail gets nothing, while the
    // device service counts as a developer cache and mediaanalysisd as an application cache.
    // Whenever there is a verdict, the owner comes back unchanged.
    const Case cases[] = {
        {"com.apple.CoreDevice.CoreDeviceService",
         Verdict{C::developerCaches, QStringLiteral("com.apple.CoreDevice.CoreDeviceService")}},
        {"com.apple.mediaanalysisd", Verdict{C::applicationCaches, QStringLiteral("com.apple.mediaanalysisd")}},
        {"com.apple.mail", std::nullopt},
        {"com.apple.Safari", Verdict{C::browserCaches, QStringLiteral("com.apple.Safari")}},
        {"com.google.Chrome", Verdict{C::browserCaches, QStringLiteral("com.google.Chrome")}},
        {"com.example.notes", Verdict{C::applicationCaches, QStringLiteral("com.example.notes")}},
    };
    JunkServiceFixture fixture;
    for (const Case& example : cases) {
        SCOPED_TRACE(example.owner);
        const QString owner = QString::fromUtf8(example.owner);
        // For com.example.notes this is Containers/com.example.notes/Data/Library/Caches in the
        // home's library.
        const QString root =
            fixture.home.libraryPath(QStringLiteral("Containers/") + owner + QStringLiteral("/Data/Library/Caches"));
        const ScanTarget target = ScanTarget::containerCache(root, owner, owner);
        // The container is judged directly first, then through the service by way of a file inside
        // it. Both routes have to agree, or a container could be offered while its files are
        // refused, or the other way round.
        expectVerdict(verdictOf(junk::classifyContainer(owner, root), target), example.expected);
        // Every entry below the container shares the container's verdict.
        expectVerdict(verdictOf(fixture.service().classify(root + QStringLiteral("/deep/inside/file"), target), target),
                      example.expected);
    }
}

// Writes launch agents into the fixture's home and asks whether they are broken.
class JunkLoginItemTest : public ::testing::Test {
protected:
    // The label becomes the file name and the new file's path is returned, so "missing-program"
    // ends up as LaunchAgents/missing-program.plist. Labels within a test must differ, or one
    // agent would take the place of another.
    QString agent(const QString& label, const PlistEntries& entries)
    {
        return fixture.home.addFile(QStringLiteral("Library/LaunchAgents/") + label + QStringLiteral(".plist"),
                                    test::plistXml(entries));
    }

    // Asks twice, through classify() and through isBrokenLoginItem(), and expects the same answer.
    // That holds only for names ending in .plist, since classify() also looks at the name; for
    // other names call the service directly.
    bool isBroken(const QString& path)
    {
        const ScanTarget target = ScanTarget::plain(fixture.home.libraryPath(QStringLiteral("LaunchAgents")),
                                                    QStringLiteral("Login items"), ScanTargetKind::brokenLoginItems);
        const std::optional<Classification> verdict = fixture.service().classify(path, target);
        EXPECT_EQ(verdict.has_value(), fixture.service().isBrokenLoginItem(path));
        return verdict.has_value() && verdict->category == C::brokenLoginItems;
    }

    JunkServiceFixture fixture;
};

TEST_F(JunkLoginItemTest, BrokenWhenTheProgramOrAnApplicationItOpensIsGone)
{
    // A file that exists, so in the cases that start with it only a later argument can make the
    // agent broken.
    const QString opener = fixture.home.addFile(QStringLiteral("bin/opener"), "#!/bin/sh\n");
    const QString present =
        fixture.home.addApplication({QStringLiteral("Present"), QStringLiteral("com.example.present")});
    // A path into an application that is never installed. Being absolute, it can be shown to lead
    // nowhere.
    const QString gone = fixture.home.applicationsPath() + QStringLiteral("/Gone.app/Contents/MacOS/Gone");
    const QString programArguments = QStringLiteral("ProgramArguments");

    struct Case {
        const char* label;
        PlistEntries entries;
        bool broken;
    };
    // An agent is broken when its program is missing or when an absolute argument leads into an
    // application that is gone, whatever the case of ".APP". A present Program does not outweigh a
    // gone application among the arguments. Relative paths prove nothing and are not held against
    // it. Arguments that are empty, not a list or not all text are not judged: the 7 in
    // "non-text-argument" spares the agent although a gone path follows it.
    const Case cases[] = {
        {"opens-gone-app", {{programArguments, QStringList{opener, gone}}}, true},
        {"opens-gone-app-any-case",
         {{programArguments, QStringList{opener, fixture.home.applicationsPath() + QStringLiteral("/GONE.APP/x")}}},
         true},
        {"opens-present-app",
         {{programArguments, QStringList{opener, present + QStringLiteral("/Contents/MacOS/Present")}}},
         false},
        {"relative-only",
         {{programArguments, QStringList{QStringLiteral("opener"), QStringLiteral("Gone.app/Contents/MacOS/Gone")}}},
         false},
        {"missing-first-argument",
         {{programArguments, QStringList{fixture.home.path(QStringLiteral("bin/missing"))}}},
         true},
        {"missing-program", {{QStringLiteral("Program"), fixture.home.path(QStringLiteral("bin/gone"))}}, true},
        {"present-program-gone-app",
         {{QStringLiteral("Program"), opener}, {programArguments, QStringList{opener, gone}}},
         true},
        {"present-program-only", {{QStringLiteral("Program"), opener}}, false},
        {"empty-arguments", {{programArguments, QStringList{}}}, false},
        {"non-text-argument", {{programArguments, QVariantList{opener, 7, gone}}}, false},
        {"arguments-not-a-list", {{programArguments, gone}}, false},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.label);
        EXPECT_EQ(isBroken(agent(QString::fromUtf8(example.label), example.entries)), example.broken);
    }
}

TEST_F(JunkLoginItemTest, WhatIsNotAReadablePropertyListIsNeverBroken)
{
    // Leads into an application that is not installed, so an agent naming it counts as broken once
    // it can be read.
    const QString gone = fixture.home.applicationsPath() + QStringLiteral("/Gone.app/x");
    // The trailing slash matters: file names are appended to this directly below.
    const QString folder = fixture.home.libraryPath(QStringLiteral("LaunchAgents/"));
    // Broken by content, so where it is used a "not broken" can only come from the kind of file or
    // from its name.
    const QByteArray brokenAgent = test::plistXml({{QStringLiteral("Program"), gone}});

    // Cut off in the middle of the XML. What can't be parsed gives no evidence that a program is
    // missing, so the agent is kept.
    EXPECT_FALSE(isBroken(fixture.home.addFile(folder + QStringLiteral("garbled.plist"), "<plist><dict><key>Program")));
    // Well-formed, but its top level is an array, so there is no Program or ProgramArguments key
    // to look up.
    EXPECT_FALSE(isBroken(fixture.home.addFile(
        folder + QStringLiteral("array.plist"),
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>/x</string></array></plist>")));
    // The real file lies outside LaunchAgents and would be broken if read. Reached through a link
    // it is refused, so the link is not followed to its content.
    fixture.home.addFile(QStringLiteral("agents/real.plist"), brokenAgent);
    EXPECT_FALSE(isBroken(fixture.home.addSymlink(folder + QStringLiteral("linked.plist"),
                                                  fixture.home.path(QStringLiteral("agents/real.plist")))));
    const QString pipe = folder + QStringLiteral("pipe.plist");
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does. If the kind of file were not checked before the read, this test would hang
    // instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(isBroken(pipe)); // refused, never waited on

    // Only a property list is ever opened: other names are decided before their content.
    const QString text = fixture.home.addFile(folder + QStringLiteral("notes.txt"), brokenAgent);
    // Asked directly, the service judges the content and pays no heed to the .txt ending; the name
    // is checked one step earlier, in classification. The two answers differ here, which is why
    // isBroken() is not used.
    EXPECT_TRUE(fixture.service().isBrokenLoginItem(text));
    const ScanTarget target = ScanTarget::plain(fixture.home.libraryPath(QStringLiteral("LaunchAgents")),
                                                QStringLiteral("Login items"), ScanTargetKind::brokenLoginItems);
    // classifyEntry() takes the full path as a callback, so the count shows whether it got as far
    // as needing the path. It captures by reference and is read after each call.
    int urlRequests = 0;
    const auto classify = [&](const QString& name) {
        return fixture.service().classifyEntry(
            name, junk::makeDirectoryFacts({}, target),
            [&] {
                ++urlRequests;
                return folder + name;
            },
            target);
    };
    EXPECT_EQ(classify(QStringLiteral("notes.txt")), std::nullopt);
    // Zero shows that notes.txt was turned down by name alone, before its path was even built.
    EXPECT_EQ(urlRequests, 0);
    // The ending is matched without regard to case, so this agent goes on to be read, at the price
    // of exactly one path request.
    fixture.home.addFile(folder + QStringLiteral("Upper.PLIST"), brokenAgent);
    EXPECT_TRUE(classify(QStringLiteral("Upper.PLIST")).has_value());
    EXPECT_EQ(urlRequests, 1);
}

TEST(JunkApplicationSupportOwnerTest, KnownNamesBrowsersThenInstalledApplications)
{
    JunkServiceFixture fixture;
    const QString userApplications = fixture.home.addDirectory(QStringLiteral("Applications"));
    // Added before the service first reads the installed applications, which it does once. It
    // comes after the folders already listed, so on a clash of names the application found there
    // loses.
    fixture.roots.applicationDirectoryURLs.append(userApplications);
    // One application can answer to two names: this one is found as "notes" and, through its last
    // field, as "noteshelper".
    fixture.home.addApplication(
        {QStringLiteral("Notes"), QStringLiteral("com.example.notes"), {}, {}, QStringLiteral("NotesHelper")});
    // Lies one folder deeper, in Utilities, and is still expected among the owners.
    fixture.home.addApplication({.name = QStringLiteral("Tool"),
                                 .bundleIdentifier = QStringLiteral("com.example.tool"),
                                 .parentFolder = fixture.home.applicationsPath() + QStringLiteral("/Utilities")});
    // Apple's own applications are left out of the owners, and so is the one below whose name
    // starts with a dot.
    fixture.home.addApplication({QStringLiteral("Pages"), QStringLiteral("com.apple.iWork.Pages")});
    fixture.home.addApplication(
        {.name = QStringLiteral(".Hidden"), .bundleIdentifier = QStringLiteral("com.example.hidden")});
    // A second Notes with another identifier. The name stays with the first, so com.other.notes
    // gets no entry at all.
    fixture.home.addApplication({.name = QStringLiteral("Notes"),
                                 .bundleIdentifier = QStringLiteral("com.other.notes"),
                                 .parentFolder = userApplications});
    // A bundle without an Info.plist has no identifier to offer and is passed over.
    fixture.home.addDirectory(fixture.home.applicationsPath() + QStringLiteral("/Empty.app/Contents"));
    const QString fifoBundle =
        fixture.home.addDirectory(fixture.home.applicationsPath() + QStringLiteral("/Fifo.app/Contents"));
    // An Info.plist that is a pipe must be skipped without being opened for a plain read, which
    // would wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifoBundle + QStringLiteral("/Info.plist")).constData(), 0600), 0);

    const QHash<QString, QString> owners = fixture.service().loadInstalledApplicationOwners();
    // Seven bundles leave three names from two applications. Keys are lower case, which is what
    // lets folder names match in any case.
    EXPECT_EQ(owners,
              (QHash<QString, QString>{{QStringLiteral("notes"), QStringLiteral("com.example.notes")},
                                       {QStringLiteral("noteshelper"), QStringLiteral("com.example.notes")},
                                       {QStringLiteral("tool"), QStringLiteral("com.example.tool")}}));

    struct Case {
        QStringList components;
        std::optional<QString> owner;
    };
    // Known names come first: CODE matches in any case, and Chrome needs both Google and Chrome,
    // so Google alone has no owner. Installed names follow. A folder named after an installed
    // application's identifier is accepted too, in any case, and returned as it was written:
    // COM.EXAMPLE.TOOL stays in capitals. Pages was left out above, so it finds no owner, and an
    // empty path has none either.
    const Case cases[] = {
        {{QStringLiteral("CODE"), QStringLiteral("Cache")}, QStringLiteral("com.microsoft.VSCode")},
        {{QStringLiteral("Google"), QStringLiteral("Chrome"), QStringLiteral("Default")},
         QStringLiteral("com.google.Chrome")},
        {{QStringLiteral("Notes")}, QStringLiteral("com.example.notes")},
        {{QStringLiteral("NOTESHELPER"), QStringLiteral("x")}, QStringLiteral("com.example.notes")},
        {{QStringLiteral("COM.EXAMPLE.TOOL")}, QStringLiteral("COM.EXAMPLE.TOOL")},
        {{QStringLiteral("com.other.notes")}, std::nullopt}, // it lost its name to the first Notes
        {{QStringLiteral("Pages")}, std::nullopt},
        {{QStringLiteral("Google")}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& example : cases)
        EXPECT_EQ(fixture.service().applicationSupportOwner(example.components), example.owner)
            << example.components.join(QLatin1Char('/')).toStdString();

    // Read once per service.
    fixture.home.addApplication({QStringLiteral("Later"), QStringLiteral("com.example.later")});
    EXPECT_EQ(fixture.service().applicationSupportOwner({QStringLiteral("Later")}), std::nullopt);
}

TEST(JunkGroupMetadataTest, GroupTextsByTargetKindAndOwner)
{
    // Invented paths are enough here: groupMetadata() is given all it needs, and no fixture or
    // files are set up.
    const QString library = QStringLiteral("/Users/tester/Library");
    // The root is passed with a trailing slash on purpose: the identifier expected for Homebrew
    // ends in "/Caches:Homebrew", so the slash must not survive into it.
    const ScanTarget caches =
        ScanTarget::plain(library + QStringLiteral("/Caches/"), QStringLiteral("Caches"), ScanTargetKind::sharedCaches);
    const ScanTarget darwin = ScanTarget::plain(QStringLiteral("/var/folders/C"), QStringLiteral("Darwin user caches"),
                                                ScanTargetKind::darwinUserCaches);
    const ScanTarget system = ScanTarget::plain(QStringLiteral("/Library/Caches"), QStringLiteral("System caches"),
                                                ScanTargetKind::systemCaches);
    const ScanTarget support = ScanTarget::applicationSupportCache(
        library + QStringLiteral("/Application Support/Code/Cache"), QStringLiteral("Code \u2014 Cache"),
        QStringLiteral("com.microsoft.VSCode"));
    const ScanTarget container = ScanTarget::containerCache(QStringLiteral("/c"), QStringLiteral("com.example.notes"),
                                                            QStringLiteral("com.example.notes"));
    const ScanTarget systemLogs =
        ScanTarget::logs(QStringLiteral("/private/var/log"), QStringLiteral("/private/var/log"), true);
    const ScanTarget userLogs = ScanTarget::logs(library + QStringLiteral("/Logs"), QStringLiteral("Logs"), false);
    const ScanTarget trash =
        ScanTarget::plain(QStringLiteral("/Users/tester/.Trash"), QStringLiteral("Trash"), ScanTargetKind::trash);
    const ScanTarget agents = ScanTarget::plain(library + QStringLiteral("/LaunchAgents"),
                                                QStringLiteral("Login items"), ScanTargetKind::brokenLoginItems);

    // The classification is written by hand, so a change in the path rules does not disturb the
    // wording checked here. Most cases pass "/x" as the path because the result does not depend on
    // it; the login item is the exception, as its path becomes the identifier.
    struct Case {
        const char* name;
        QString group;
        QString url;
        const ScanTarget* target;
        Classification classification;
        junk::GroupMetadata expected;
    };
    // With an owner, the owner is the identifier, so its entries fall into one group; Slack's
    // ShipIt helper is folded into Slack. Without one it is root and group name, such as
    // "/Library/Caches:siritts". Known applications give a display name and an icon; clang has an
    // owner but no icon, and the container keeps its folder name "images". The subtitle needs
    // target and category together: applicationCaches reads differently for shared caches, a
    // container and Application Support.
    const Case cases[] = {
        {"browser",
         QStringLiteral("Google"),
         QStringLiteral("/x"),
         &caches,
         {C::browserCaches, QStringLiteral("com.google.Chrome"), caches.root},
         {QStringLiteral("com.google.Chrome"), QStringLiteral("Google Chrome.app"), QStringLiteral("Browser cache"),
          QStringLiteral("com.google.Chrome")}},
        {"helper folded",
         QStringLiteral("Slack"),
         QStringLiteral("/x"),
         &caches,
         {C::applicationCaches, QStringLiteral("com.tinyspeck.slackmacgap.ShipIt"), caches.root},
         {QStringLiteral("com.tinyspeck.slackmacgap"), QStringLiteral("Slack.app"), QStringLiteral("Application cache"),
          QStringLiteral("com.tinyspeck.slackmacgap")}},
        {"developer tool",
         QStringLiteral("clang"),
         QStringLiteral("/x"),
         &darwin,
         {C::developerCaches, QStringLiteral("org.llvm.clang"), darwin.root},
         {QStringLiteral("org.llvm.clang"), QStringLiteral("clang"), QStringLiteral("Developer tool cache"),
          std::nullopt}},
        {"owner-less system cache",
         QStringLiteral("siritts"),
         QStringLiteral("/x"),
         &system,
         {C::systemCaches, std::nullopt, system.root},
         {QStringLiteral("/Library/Caches:siritts"), QStringLiteral("siritts"), QStringLiteral("macOS cache"),
          std::nullopt}},
        {"owner-less shared cache",
         QStringLiteral("Homebrew"),
         QStringLiteral("/x"),
         &caches,
         {C::developerCaches, std::nullopt, caches.root},
         {library + QStringLiteral("/Caches:Homebrew"), QStringLiteral("Homebrew"),
          QStringLiteral("Developer tool cache"), std::nullopt}},
        {"application support",
         QStringLiteral("js"),
         QStringLiteral("/x"),
         &support,
         {C::applicationCaches, QStringLiteral("com.microsoft.VSCode"), support.root},
         {QStringLiteral("com.microsoft.VSCode"), QStringLiteral("Visual Studio Code.app"),
          QStringLiteral("Application Support cache"), QStringLiteral("com.microsoft.VSCode")}},
        {"container",
         QStringLiteral("images"),
         QStringLiteral("/x"),
         &container,
         {C::applicationCaches, QStringLiteral("com.example.notes"), container.root},
         {QStringLiteral("com.example.notes"), QStringLiteral("images"), QStringLiteral("Application container cache"),
          QStringLiteral("com.example.notes")}},
        {"system logs",
         QStringLiteral("wifi.log"),
         QStringLiteral("/x"),
         &systemLogs,
         {C::systemLogs, std::nullopt, systemLogs.root},
         {QStringLiteral("/private/var/log:wifi.log"), QStringLiteral("wifi.log"), QStringLiteral("System log group"),
          std::nullopt}},
        {"user logs",
         QStringLiteral("Notes"),
         QStringLiteral("/x"),
         &userLogs,
         {C::oldLogs, std::nullopt, userLogs.root},
         {library + QStringLiteral("/Logs:Notes"), QStringLiteral("Notes"), QStringLiteral("Application log group"),
          std::nullopt}},
        {"trash",
         QStringLiteral("Project"),
         QStringLiteral("/Users/tester/.Trash/Project/"),
         &trash,
         {C::trash, std::nullopt, trash.root},
         {QStringLiteral("/Users/tester/.Trash:Project"), QStringLiteral("Project"), QStringLiteral("Trash item"),
          std::nullopt}},
        {"login item",
         QStringLiteral("com.example.agent.plist"),
         library + QStringLiteral("/LaunchAgents/com.example.agent.plist"),
         &agents,
         {C::brokenLoginItems, std::nullopt, agents.root},
         {library + QStringLiteral("/LaunchAgents/com.example.agent.plist"), QStringLiteral("com.example.agent"),
          QStringLiteral("Broken login item"), std::nullopt}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const junk::GroupMetadata metadata =
            junk::groupMetadata(example.group, example.url, *example.target, example.classification);
        // Compared field by field, so that a failure names the text that differs and the other
        // fields are still checked.
        EXPECT_EQ(metadata.identifier, example.expected.identifier);
        EXPECT_EQ(metadata.displayName, example.expected.displayName);
        EXPECT_EQ(metadata.subtitle, example.expected.subtitle);
        EXPECT_EQ(metadata.iconBundleIdentifier, example.expected.iconBundleIdentifier);
    }
}

} // namespace
} // namespace corvane
