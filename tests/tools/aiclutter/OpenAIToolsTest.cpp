/*
 * Checks how open AI tools are detected from two sources: the bundle identifiers of running
 * applications and, as a fallback, the names of running processes. Both sources reach
 * detectOpenAITools as callables in OpenAIToolReaders, so a test can supply fixed sets, a fake
 * process directory or a counter. The last test covers the reverse lookup, from a tool to its
 * running instances.
 */
#include "tools/aiclutter/OpenAITools.h"

#include "platform/system/FakeProc.h"
#include "ui/remove/FakeRunningApplication.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::FakeProcess;
using test::TemporaryDirectory;

TEST(OpenAITools, AToolIsOpenThroughItsApplicationOrAProcessOfExactlyItsName)
{
    const struct {
        const char* name;
        // An empty set means a list with no applications in it; nullopt means there is no list at
        // all. In both cases process names are still consulted.
        std::optional<QSet<QString>> bundleIdentifiers;
        QStringList processNames;
        QSet<AITool> open;
    } cases[] = {
        {"a process named ollama", QSet<QString>{}, {"ollama"}, {AITool::ollama}},
        {"only a longer name", QSet<QString>{}, {"ollama-runner", "codex-helper"}, {}},
        {"another case", QSet<QString>{}, {"Codex"}, {}},
        {"a process named codex", QSet<QString>{}, {"bash", "codex"}, {AITool::codex}},
        {"names of tools that have none count for nothing", QSet<QString>{}, {"cursor", "claude"}, {}},
        {"applications of two tools",
         QSet<QString>{"com.openai.chat", "com.ollama.ollama", "org.other"},
         {},
         {AITool::chatGPT, AITool::ollama}},
        {"no application list, a process still counts", std::nullopt, {"ollama"}, {AITool::ollama}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory proc;
        // Incremented before use, so the first process gets 101 and no two entries in the
        // directory share an identifier.
        qint64 identifier = 100;
        for (const QString& name : c.processNames)
            addFakeProcess(proc, FakeProcess{++identifier, QString(), {}, name});
        // The lambdas capture by reference, so proc and c must outlive readers.
        const OpenAIToolReaders readers{[&] { return c.bundleIdentifiers; },
                                        [&] { return runningProcessNames(proc.path()); }};
        EXPECT_EQ(detectOpenAITools(readers), c.open);
    }
}

TEST(OpenAITools, TheProcessesAreListedOnlyWhenAnApplicationDoesNotTell)
{
    int listings = 0;
    const OpenAIToolReaders readers{[] {
                                        return std::optional(QSet<QString>{"com.openai.codex", "com.ollama.ollama"});
                                    },
                                    [&] {
                                        ++listings;
                                        return QStringList();
                                    }};
    // Both tools are already found by bundle identifier, so the process reader must not run; the
    // count of zero proves it.
    EXPECT_EQ(detectOpenAITools(readers), (QSet<AITool>{AITool::codex, AITool::ollama}));
    EXPECT_EQ(listings, 0);
}

TEST(OpenAITools, TheRunningApplicationsOfATool)
{
    const RunningApplicationInstances running{
        test::fakeInstance(QStringLiteral("com.ollama.ollama"), false),
        test::fakeInstance(QStringLiteral("com.exafunction.windsurf"), false),
        std::make_shared<test::FakeRunningApplication>(QString(), std::nullopt),
        test::fakeInstance(QStringLiteral("com.electron.ollama"), false),
    };
    // Two different bundle identifiers belong to this tool, and both instances come back in input
    // order. The instance with a null identifier matches none of the tools asked for.
    EXPECT_EQ(runningApplicationsOf(AITool::ollama, running), (RunningApplicationInstances{running[0], running[3]}));
    EXPECT_EQ(runningApplicationsOf(AITool::windsurf, running), RunningApplicationInstances{running[1]});
    EXPECT_TRUE(runningApplicationsOf(AITool::huggingFace, running).isEmpty());
    EXPECT_FALSE(hasApp(AITool::huggingFace));
    EXPECT_FALSE(hasApp(AITool::claudeCode));
    EXPECT_TRUE(hasApp(AITool::ollama));
}

} // namespace
} // namespace corvane
