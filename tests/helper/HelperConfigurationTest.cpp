#include "helper/HelperConfiguration.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(HelperConfiguration, WithoutArgumentsItServesTheApplicationInstalledBesideIt)
{
    const auto production = HelperConfiguration::fromArguments({}, "/usr/local/libexec/corvane");
    ASSERT_TRUE(production);
    EXPECT_EQ(production->clientExecutable, "/usr/local/bin/corvane");
    EXPECT_EQ(production->listenPath, std::nullopt);
    EXPECT_EQ(production->runtimeFolder, "/run/corvane-maintenance-helper");
    EXPECT_EQ(production->locations.root(), QString());
}

TEST(HelperConfiguration, TheTestModeTakesItsThreePathsInAnyOrder)
{
    const auto test = HelperConfiguration::fromArguments(
        {"--listen", "/t/helper.sock", "--client-executable", "/t/app", "--test-root", "/t/root/"}, "/x");
    ASSERT_TRUE(test);
    EXPECT_EQ(test->locations.root(), "/t/root");
    EXPECT_EQ(test->listenPath, "/t/helper.sock");
    EXPECT_EQ(test->clientExecutable, "/t/app");
    EXPECT_EQ(test->runtimeFolder, "/t/root/run/corvane-maintenance-helper");
}

TEST(HelperConfiguration, AnyOtherCommandLineIsRefused)
{
    const QList<QStringList> refused{
        {"--test-root", "/t"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable", "app"},
        {"--test-root", "/t", "--listen", "/s", "--listen", "/s"},
        {"--test-root", "/t", "--listen", "/s", "--client-executable", "/a", "--verbose", "/v"},
        {"--test-root=/t", "--listen", "/s", "--client-executable", "/a"},
        {"--help"},
    };
    for (const QStringList& arguments : refused)
        EXPECT_FALSE(HelperConfiguration::fromArguments(arguments, "/x")) << arguments.join(' ').toStdString();
}

} // namespace
} // namespace corvane
