/*
 * Checks the plain data behind the feature: the stored texts and display data of tools and kinds,
 * the identifiers of items, and the grouping and sums of AIClutterResult. Nothing here touches the
 * disk. The tables are walked in step with allAITools and allAIClutterKinds, so they pin down the
 * order of those lists as well as their values. The result tests build their items through itemOf.
 */
#include "tools/aiclutter/AIClutterResult.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(AIToolTest, EveryToolHasItsStoredTextNameMarkAndApplications)
{
    struct Row {
        AITool tool;
        const char* rawValue;
        const char* displayName;
        const char* letters;
        std::uint32_t tint;
        QStringList bundleIdentifiers;
        QStringList iconBundleIdentifiers;
    };
    // Lists used by more than one column or row. Claude Code has no bundle identifiers of its own
    // but borrows Claude's for its icon, so the two columns have to be checked apart.
    const QStringList claude{QStringLiteral("com.anthropic.claudefordesktop")};
    const QStringList ollama{QStringLiteral("com.electron.ollama"), QStringLiteral("com.ollama.ollama")};
    const Row rows[] = {
        {AITool::claude, "claude", "Claude", "C", 0xD4764A, claude, claude},
        {AITool::claudeCode, "claudeCode", "Claude Code", ">_", 0xB9582E, {}, claude},
        {AITool::cursor,
         "cursor",
         "Cursor",
         "Cu",
         0x1A1A1C,
         {"com.todesktop.230313mzl4w4u92"},
         {"com.todesktop.230313mzl4w4u92"}},
        {AITool::codex, "codex", "Codex", "Cx", 0x10A37F, {"com.openai.codex"}, {"com.openai.codex"}},
        {AITool::chatGPT, "chatGPT", "ChatGPT", "G", 0x10A37F, {"com.openai.chat"}, {"com.openai.chat"}},
        {AITool::gemini,
         "gemini",
         "Gemini & Antigravity",
         "Ge",
         0x3470E4,
         {"com.google.antigravity"},
         {"com.google.antigravity"}},
        {AITool::windsurf,
         "windsurf",
         "Windsurf",
         "W",
         0x0D7474,
         {"com.exafunction.windsurf"},
         {"com.exafunction.windsurf"}},
        {AITool::ollama, "ollama", "Ollama", "O", 0x4A4A50, ollama, ollama},
        {AITool::lmStudio,
         "lmStudio",
         "LM Studio",
         "LM",
         0x6F3BC8,
         {"ai.elementlabs.lmstudio"},
         {"ai.elementlabs.lmstudio"}},
        {AITool::huggingFace, "huggingFace", "Hugging Face", "HF", 0xC9850F, {}, {}},
    };
    // The loop takes its length from allAITools and indexes rows with it. Stopping here on a
    // mismatch keeps it from reading past the end of the table.
    ASSERT_EQ(std::size(rows), allAITools.size());
    for (std::size_t index = 0; index < allAITools.size(); ++index) {
        const Row& row = rows[index];
        // Adds the tool's stored text to any failure below, since the line number alone would not
        // tell which row failed.
        SCOPED_TRACE(row.rawValue);
        EXPECT_EQ(allAITools[index], row.tool); // scan order
        EXPECT_EQ(toString(row.tool), QLatin1String(row.rawValue));
        // Together with the line above this proves the round trip: the text made from a tool leads
        // back to the same tool.
        EXPECT_EQ(aiToolFromString(QLatin1String(row.rawValue)), row.tool);
        EXPECT_EQ(displayName(row.tool), QString::fromUtf8(row.displayName));
        EXPECT_EQ(monogram(row.tool), (AIToolMonogram{QString::fromUtf8(row.letters), row.tint}));
        EXPECT_EQ(bundleIdentifiers(row.tool), row.bundleIdentifiers);
        EXPECT_EQ(iconBundleIdentifiers(row.tool), row.iconBundleIdentifiers);
    }
}

TEST(AIToolTest, OnlyExactStoredTextsMakeToolsAndKinds)
{
    // Near misses: other capitals, the display name in place of the stored text, a trailing space,
    // and no text. The stored form is "lmStudio", so "lmstudio" is refused too.
    for (const char* text : {"Claude", "CLAUDE", "Claude Code", "claude ", "lmstudio", ""})
        EXPECT_EQ(aiToolFromString(QLatin1String(text)), std::nullopt) << text;
    for (const char* text : {"Caches", "cache", "old versions", ""})
        EXPECT_EQ(aiClutterKindFromString(QLatin1String(text)), std::nullopt) << text;
    EXPECT_EQ(aiClutterKindFromString(QStringLiteral("tempFiles")), AIClutterKind::tempFiles);
}

TEST(AIClutterKindTest, KindsComeInListingOrderWithTheirSafety)
{
    // The position in this table is the listing order that AIClutterResult::kinds() follows
    // further down. Moving a kind changes what comes first there.
    const std::pair<const char*, AIClutterSafety> expected[] = {
        {"caches", AIClutterSafety::rebuilds},   {"oldVersions", AIClutterSafety::rebuilds},
        {"logs", AIClutterSafety::rebuilds},     {"tempFiles", AIClutterSafety::yourCall},
        {"sessions", AIClutterSafety::yourCall}, {"madeFiles", AIClutterSafety::yourCall},
        {"models", AIClutterSafety::yourCall},
    };
    ASSERT_EQ(std::size(expected), allAIClutterKinds.size());
    for (std::size_t index = 0; index < allAIClutterKinds.size(); ++index) {
        EXPECT_EQ(toString(allAIClutterKinds[index]), QLatin1String(expected[index].first));
        EXPECT_EQ(safety(allAIClutterKinds[index]), expected[index].second);
    }
}

// Builds an item from just the fields the result tests look at. The kind and the tool come from
// the arguments and are not read from the identifier, so a test that cares about the tool has to
// pass it.
AIClutterItem itemOf(const char* id, AIClutterKind kind, qint64 bytes, AITool tool = AITool::ollama)
{
    AIClutterItem item;
    item.id = QLatin1String(id);
    item.kind = kind;
    item.bytes = bytes;
    item.tool = tool;
    return item;
}

TEST(AIClutterResultTest, ItemsOfAKindAreLargestFirstThenByIdentifier)
{
    // The two models of 9 bytes are given with "z/big" before "a/big", so the expected order can
    // come from the identifier as tie-breaker and not from the order of input.
    const AIClutterResult result{{
        itemOf("lmStudio|models|b/small", AIClutterKind::models, 5),
        itemOf("lmStudio|models|z/big", AIClutterKind::models, 9),
        itemOf("ollama|logs|Logs", AIClutterKind::logs, 100),
        itemOf("lmStudio|models|a/big", AIClutterKind::models, 9),
    }};
    QStringList ids;
    for (const AIClutterItem& item : result.itemsOf(AIClutterKind::models))
        ids.append(item.id);
    EXPECT_EQ(ids, (QStringList{"lmStudio|models|a/big", "lmStudio|models|z/big", "lmStudio|models|b/small"}));
    // 5 + 9 + 9 = 23. The 100 bytes of logs stay out of the sum, and a kind without items sums to
    // 0.
    EXPECT_EQ(result.bytesOf(AIClutterKind::models), 23);
    EXPECT_EQ(result.bytesOf(AIClutterKind::caches), 0);
}

TEST(AIClutterResultTest, KindsFollowKindOrderNotSizeOrDiscovery)
{
    // Models come first in the list and hold by far the most bytes, yet logs must lead because
    // they stand earlier in allAIClutterKinds. The two model items also show that a kind is named
    // once.
    const AIClutterResult result{{
        itemOf("ollama|models|Models", AIClutterKind::models, 1'000'000'000),
        itemOf("claude|logs|Logs", AIClutterKind::logs, 2, AITool::claude),
        itemOf("ollama|models|Other", AIClutterKind::models, 3),
    }};
    EXPECT_EQ(result.kinds(), (QList<AIClutterKind>{AIClutterKind::logs, AIClutterKind::models}));
    EXPECT_EQ(result.tools(), (QSet<AITool>{AITool::ollama, AITool::claude}));

    // A result without items must answer for each kind with an empty list and 0 bytes, so callers
    // may ask about kinds that were not found.
    const AIClutterResult empty;
    EXPECT_TRUE(empty.kinds().isEmpty());
    EXPECT_TRUE(empty.tools().isEmpty());
    for (AIClutterKind kind : allAIClutterKinds) {
        EXPECT_TRUE(empty.itemsOf(kind).isEmpty());
        EXPECT_EQ(empty.bytesOf(kind), 0);
    }
}

// The parts are joined with "|". The key goes in unchanged, so it may hold slashes, as a relative
// path or a publisher and model pair does.
TEST(AIClutterItemTest, IdentifiersJoinToolKindAndKey)
{
    EXPECT_EQ(
        aiClutterItemIdentifier(AITool::claudeCode, AIClutterKind::madeFiles, QStringLiteral(".claude/file-history")),
        QStringLiteral("claudeCode|madeFiles|.claude/file-history"));
    EXPECT_EQ(aiClutterItemIdentifier(AITool::lmStudio, AIClutterKind::models, QStringLiteral("pub/qwen")),
              QStringLiteral("lmStudio|models|pub/qwen"));
}

} // namespace
} // namespace corvane
