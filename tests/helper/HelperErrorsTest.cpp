#include "helper/HelperCommandError.h"
#include "helper/LegacyBackgroundItemRemovalError.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(HelperErrors, EachCaseHasItsSentence)
{
    using Removal = LegacyBackgroundItemRemovalError;
    const std::pair<QString, QString> cases[] = {
        {HelperCommandError::timedOut("tmutil").description(),
         "tmutil did not finish in time, so the maintenance helper stopped it."},
        {HelperCommandError::failed("mdutil", 1, "Indexing disabled.").description(),
         "mdutil exited with status 1: Indexing disabled."},
        // No colon without a detail; a signal shows as its number.
        {HelperCommandError::failed("resolvectl", 9, "").description(), "resolvectl exited with status 9"},
        {HelperCommandError::failed("tool", -1, "x").description(), "tool exited with status -1: x"},
        {HelperCommandError::diagnosticUnavailable().description(),
         "The maintenance helper could not create a secure diagnostic file."},
        {Removal::itemNotFound("com.example.a").description(),
         "The background item com.example.a is no longer present in an allowed launchd folder."},
        {Removal::ambiguousItem("com.example.a").description(),
         "More than one background item uses the label com.example.a in the same launchd location."},
        {Removal::itemChanged("com.example.a").description(),
         "The background item com.example.a changed during removal, so Corvane stopped safely."},
        {Removal::removalFailed("com.example.a", "Permission denied").description(),
         "The background item com.example.a could not be removed: Permission denied."},
        {Removal::unsafePath("/Library/LaunchAgents").description(),
         "/Library/LaunchAgents contains a symbolic link or is unavailable, so Corvane stopped safely."},
        {Removal::invalidRequest().description(), "The background-item request was invalid."},
        {Removal::userUnavailable().description(),
         QStringLiteral("The signed-in user\u2019s home directory could not be resolved safely.")},
        {Removal::archiveUnavailable().description(),
         "Corvane could not create its protected background-item archive."},
        {Removal::authorizationDenied().description(),
         "An administrator must approve removing items that start for every user."},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(HelperErrors, AToolIsNamedByTheLastComponentOfItsPath)
{
    EXPECT_EQ(helperToolName("/usr/bin/resolvectl"), "resolvectl");
    EXPECT_EQ(helperToolName("/tmp/root/usr/sbin/diskutil"), "diskutil");
}

} // namespace
} // namespace corvane
