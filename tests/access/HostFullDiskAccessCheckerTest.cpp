/*
 * Checks the host's variant of the full disk access question, which first looks for the privacy
 * folder in the home. Where nothing has that name, there is nothing to be kept out of and access
 * counts as granted; otherwise the probes of the databases and folders decide. Each case builds
 * its own small home and system library and compares the one answer.
 */
#include "access/HostFullDiskAccessChecker.h"

#include "support/TemporaryDirectory.h"

#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::TemporaryDirectory;

namespace {

const QString privacyFolder = QStringLiteral("home/Library/Application Support/com.apple.TCC");

TEST(HostFullDiskAccessChecker, AHomeWithoutThePrivacyFolderIsGrantedElseTheProbesDecide)
{
    const struct {
        const char* name;
        // Fills an empty directory for the case. It returns nothing, which lets the recipes use
        // assertions that leave the function early.
        std::function<void(const TemporaryDirectory&)> make;
        bool expected;
    } cases[] = {
        {"plain home", [](const TemporaryDirectory& root) { root.makeDirectory(QStringLiteral("home/Documents")); },
         true},
        {"no home at all", [](const TemporaryDirectory&) {}, true},
        {"Application Support is a file",
         [](const TemporaryDirectory& root) { root.writeFile(QStringLiteral("home/Library/Application Support")); },
         true},
        {"the folder without its database",
         [](const TemporaryDirectory& root) {
             root.makeDirectory(privacyFolder);
             root.makeDirectory(QStringLiteral("home/Library/Mail")); // empty: tells nothing
         },
         false},
        {"the folder with its database",
         [](const TemporaryDirectory& root) { root.writeFile(privacyFolder + QStringLiteral("/TCC.db"), "x"); }, true},
        {"the folder and a listable Messages folder",
         [](const TemporaryDirectory& root) {
             // With the privacy folder present and its database absent, the grant can come only
             // from the Messages folder.
             root.makeDirectory(privacyFolder);
             root.writeFile(QStringLiteral("home/Library/Messages/chat.db"));
         },
         true},
        {"the system's database only",
         [](const TemporaryDirectory& root) {
             root.makeDirectory(privacyFolder);
             // Lies outside the home, in the library passed as the second url.
             root.writeFile(QStringLiteral("Library/Application Support/com.apple.TCC/TCC.db"));
         },
         true},
        {"a dangling link at that name",
         [](const TemporaryDirectory& root) {
             // The parent has to exist, or the link could not be made.
             root.makeDirectory(QStringLiteral("home/Library/Application Support"));
             // The link's target does not exist, so a test that follows links would see nothing at
             // this name and grant access. The name itself is what counts: it is taken, the probes
             // decide, and they find nothing.
             ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("nowhere")), root.filePath(privacyFolder)));
         },
         false},
        {"a link at that name and a listable Safari folder",
         [](const TemporaryDirectory& root) {
             root.makeDirectory(QStringLiteral("home/Library/Application Support"));
             ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("nowhere")), root.filePath(privacyFolder)));
             // The same dangling link as before, but now a probe succeeds, so the link alone does
             // not settle the answer as a refusal.
             root.writeFile(QStringLiteral("home/Library/Safari/History.db"));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory root;
        c.make(root);
        const HostFullDiskAccessChecker checker(QUrl::fromLocalFile(root.filePath(QStringLiteral("home"))),
                                                QUrl::fromLocalFile(root.filePath(QStringLiteral("Library"))));
        EXPECT_EQ(checker.hasFullDiskAccess(), c.expected);
    }
}

TEST(HostFullDiskAccessChecker, CurrentUserLooksAtHomeAndSystemLibrary)
{
    const HostFullDiskAccessChecker current = HostFullDiskAccessChecker::forCurrentUser();
    EXPECT_EQ(current.homeURL(), QUrl::fromLocalFile(qEnvironmentVariable("HOME")));
    EXPECT_EQ(current.systemLibraryURL(), QUrl::fromLocalFile(QStringLiteral("/Library")));
}

} // namespace
