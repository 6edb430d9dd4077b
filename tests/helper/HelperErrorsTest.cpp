/*
 * Compares the text of the maintenance helper's errors, word for word, with what a user should
 * read. Each error is built directly with sample values, so no tool runs and no file is touched.
 * The errors for a job left stopped wrap another error and extend its sentence, so their expected
 * texts start with that error's own.
 */
#include "helper/BackgroundItemJobLeftStopped.h"
#include "helper/HelperCommandError.h"
#include "helper/LegacyBackgroundItemRemovalError.h"

#include <gtest/gtest.h>

#include <exception>

namespace corvane {
namespace {

TEST(HelperErrors, EachCaseHasItsSentence)
{
    using Removal = LegacyBackgroundItemRemovalError;
    // The two kinds of error treat the end of a detail differently. A command failure shows its
    // detail as it stands: "Indexing disabled." keeps its own full stop, and "x" gets none. A
    // removal failure adds one, so "Permission denied" ends as "Permission denied.". A new case
    // must follow the rule of its kind.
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
    // EXPECT lets the loop go on after a mismatch, so one run shows every sentence that differs.
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

// A refusal whose stopped job stays stopped: the refusal's own sentence first, then why.
TEST(HelperErrors, AJobLeftStoppedFollowsTheRefusalWithItsReason)
{
    using Stopped = BackgroundItemJobLeftStopped;
    // The refusal is handed over as an exception_ptr, the form in which a caught exception can be
    // kept without knowing its type. Its sentence has to be recovered from that pointer.
    const std::exception_ptr refusal =
        std::make_exception_ptr(LegacyBackgroundItemRemovalError::removalFailed("com.example.a", "Permission denied"));
    const QString refused = "The background item com.example.a could not be removed: Permission denied.";
    // Two reasons are given a manager's name, but only managerRefused shows it: "launchctl could
    // not load it again". For loadedByName the sentence says "its manager", and "systemctl" must
    // not appear.
    const std::pair<QString, QString> cases[] = {
        {Stopped(refusal, Stopped::Reason::fileChanged).description(),
         refused + " Its job stays stopped: its file is no longer the one that was stopped."},
        {Stopped(refusal, Stopped::Reason::noCopy).description(),
         refused + " Its job stays stopped: Corvane could not keep a copy of its file to load it from."},
        {Stopped(refusal, Stopped::Reason::managerRefused, "launchctl").description(),
         refused + " Its job stays stopped: launchctl could not load it again."},
        {Stopped(refusal, Stopped::Reason::loadedByName, "systemctl").description(),
         refused
             + " Its job stays stopped: its manager would load whatever file then has its name, not the one that was "
               "checked."},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

// Full paths are shortened before they reach a sentence, which is why the messages above start
// with a bare name such as "tmutil". Folders in front, such as a test root, make no difference.
TEST(HelperErrors, AToolIsNamedByTheLastComponentOfItsPath)
{
    EXPECT_EQ(helperToolName("/usr/bin/resolvectl"), "resolvectl");
    EXPECT_EQ(helperToolName("/tmp/root/usr/sbin/diskutil"), "diskutil");
}

} // namespace
} // namespace corvane
