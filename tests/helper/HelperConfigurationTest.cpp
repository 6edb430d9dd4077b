/*
 * Checks how HelperConfiguration::fromArguments turns a command line and the helper's own folder
 * into settings, or into nothing when the line is not acceptable. No arguments give the installed
 * setup. Test mode needs a root, a socket and a client path together, and may add an owner and an
 * authorization answer.
 */
#include "helper/HelperConfiguration.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(HelperConfiguration, WithoutArgumentsItServesTheApplicationInstalledBesideIt)
{
    // The application is found from the helper's folder: two levels up from
    // /usr/local/libexec/corvane is /usr/local, and bin/corvane is added to that.
    const auto production = HelperConfiguration::fromArguments({}, "/usr/local/libexec/corvane");
    ASSERT_TRUE(production);
    EXPECT_EQ(production->clientExecutable, "/usr/local/bin/corvane");
    EXPECT_EQ(production->listenPath, std::nullopt);
    EXPECT_EQ(production->runtimeFolder, "/run/corvane-maintenance-helper");
    EXPECT_EQ(production->locations.root(), QString());
    EXPECT_EQ(production->systemOwner, 0u);
    // Three states: no value outside test mode, false for a test that approves nothing, true after
    // "allow".
    EXPECT_EQ(production->testAuthorization, std::nullopt);
}

TEST(HelperConfiguration, TheTestModeTakesItsThreePathsInAnyOrder)
{
    // The slash at the end of the root is dropped, so the runtime folder below it has no double
    // slash.
    const auto test = HelperConfiguration::fromArguments(
        {"--listen", "/t/helper.sock", "--client-executable", "/t/app", "--test-root", "/t/root/"}, "/x");
    ASSERT_TRUE(test);
    EXPECT_EQ(test->locations.root(), "/t/root");
    EXPECT_EQ(test->listenPath, "/t/helper.sock");
    EXPECT_EQ(test->clientExecutable, "/t/app");
    EXPECT_EQ(test->runtimeFolder, "/t/root/run/corvane-maintenance-helper");
    // Computer-wide items belong to root, and nothing is approved, unless the test says otherwise.
    EXPECT_EQ(test->systemOwner, 0u);
    EXPECT_EQ(test->testAuthorization, false);

    const auto approving =
        HelperConfiguration::fromArguments({"--test-authorization", "allow", "--test-root", "/t", "--listen", "/s",
                                            "--client-executable", "/a", "--system-owner", "1000"},
                                           "/x");
    ASSERT_TRUE(approving);
    EXPECT_EQ(approving->systemOwner, 1000u);
    EXPECT_EQ(approving->testAuthorization, true);
}

TEST(HelperConfiguration, AnyOtherCommandLineIsRefused)
{
    // Each line breaks one rule: a required path missing, an option without its value, a relative
    // path, an option given twice, an unknown option, a value joined with "=", or an optional
    // setting without the three paths. The owner must fit 32 unsigned bits: 4294967296 is one more
    // than the largest value, 4294967295.
    const QList<QStringList> refused{
        {"--test-root", "/t"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable", "app"},
        {"--test-root", "/t", "--listen", "/s", "--listen", "/s"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable", "/a", "--verbose", "/v"},
        {"--test-root=/t", "--listen", "/s", "--client-executable", "/a"},
        {"--help"},
        {"--system-owner", "0"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable", "/a", "--system-owner", "-1"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable", "/a", "--system-owner", "root"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable", "/a", "--system-owner", "4294967296"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable", "/a", "--test-authorization", "yes"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable", "/a", "--test-authorization"},
    };
    for (const QStringList& arguments : refused)
        EXPECT_FALSE(HelperConfiguration::fromArguments(arguments, "/x")) << arguments.join(' ').toStdString();
}

} // namespace
} // namespace corvane
