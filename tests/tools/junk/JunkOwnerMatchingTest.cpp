#include "tools/junk/JunkCleanupService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace corvane {
namespace {

TEST(JunkOwnerMatchingTest, CanonicalOwnerFoldsHelpersOfKnownApplicationsOnly)
{
    struct Case {
        const char* identifier;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"com.google.Chrome.helper.renderer", QStringLiteral("com.google.Chrome")},
        {"COM.GOOGLE.CHROME", QStringLiteral("com.google.Chrome")},
        {"com.microsoft.VSCode.ShipIt", QStringLiteral("com.microsoft.VSCode")},
        {"com.google.Chromebook", QStringLiteral("com.google.Chromebook")}, // no "." boundary
        {"org.llvm.clang", std::nullopt},
        {"com.apple.mediaanalysisd", std::nullopt},
        {"ORG.LLVM.CLANG", QStringLiteral("ORG.LLVM.CLANG")}, // developer tools match exactly
        {"com.example.notes", QStringLiteral("com.example.notes")},
    };
    for (const Case& example : cases)
        EXPECT_EQ(JunkCleanupService::canonicalOwnerIdentifier(QString::fromUtf8(example.identifier)), example.expected)
            << example.identifier;
}

TEST(JunkOwnerMatchingTest, OwnerIsRunningAtDotBoundariesOrThroughTheSameApplication)
{
    struct Case {
        std::optional<QString> owner;
        QStringList running;
        bool expected;
    };
    const Case cases[] = {
        {std::nullopt, {QStringLiteral("com.google.Chrome")}, false},
        {QStringLiteral("com.google.Chrome.renderer"), {QStringLiteral("COM.GOOGLE.CHROME.framework")}, true},
        {QStringLiteral("com.microsoft.VSCode.ShipIt"), {QStringLiteral("com.microsoft.VSCode")}, true},
        {QStringLiteral("com.example.app"), {QStringLiteral("com.example.app.helper")}, true},
        {QStringLiteral("com.example.ap"), {QStringLiteral("com.example.app")}, false},
        {QStringLiteral("com.example.app"), {QStringLiteral("com.example.apple")}, false},
        {QStringLiteral("org.llvm.clang"), {QStringLiteral("org.llvm.clang")}, true},
        {QStringLiteral("com.example.notes"), {}, false},
    };
    for (const Case& example : cases) {
        const QSet<QString> running(example.running.cbegin(), example.running.cend());
        EXPECT_EQ(JunkCleanupService::ownerIsRunning(example.owner, running), example.expected)
            << example.owner.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST(JunkOwnerMatchingTest, UnreadableRunningApplicationsHoldEveryOwnedFinding)
{
    const RunningBundleIdentifierSnapshot unknown;
    EXPECT_TRUE(JunkCleanupService::ownerIsRunning(QStringLiteral("com.example.notes"), unknown));
    EXPECT_FALSE(JunkCleanupService::ownerIsRunning(std::nullopt, unknown));
    const RunningBundleIdentifierSnapshot none = QSet<QString>{};
    EXPECT_FALSE(JunkCleanupService::ownerIsRunning(QStringLiteral("com.example.notes"), none));
}

TEST(JunkOwnerMatchingTest, AnyThreadMayMatchOwnersAtOnce)
{
    // The tables are built on first use; threads racing to that first use must agree.
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int index = 0; index < 8; ++index) {
        threads.emplace_back([&mismatches] {
            for (int round = 0; round < 200; ++round) {
                if (!JunkCleanupService::ownerIsRunning(QStringLiteral("org.mozilla.firefox.updater"),
                                                        QSet<QString>{QStringLiteral("org.mozilla.firefox")}))
                    ++mismatches;
                if (JunkCleanupService::canonicalOwnerIdentifier(QStringLiteral("com.hnc.Discord.helper"))
                    != QStringLiteral("com.hnc.Discord"))
                    ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace corvane
