/*
 * Answers every question about an AI tool from one static table: stored text, display name,
 * monogram, bundle identifiers and hash. The enum's number is the row index, so the rows, the enum
 * and allAITools must keep the same order. Conversion between a tool and its stored text goes
 * through a second table, built once from the first.
 */
#include "tools/aiclutter/AITool.h"

#include "platform/foundation/EnumText.h"

#include <QHash>

namespace corvane {

namespace {

struct ToolFacts {
    const char16_t* rawValue;
    const char16_t* displayName;
    const char16_t* monogram;
    std::uint32_t tint;
    QStringList bundleIdentifiers;
};

// One row per case, in declaration order.
const std::array<ToolFacts, allAITools.size()>& toolFacts()
{
    // The array takes its size from allAITools, so a surplus row fails to compile, but a forgotten
    // one leaves a zeroed last row with null text pointers.
    static const std::array<ToolFacts, allAITools.size()> facts{{
        {u"claude", u"Claude", u"C", 0xD4764A, {QStringLiteral("com.anthropic.claudefordesktop")}},
        {u"claudeCode", u"Claude Code", u">_", 0xB9582E, {}},
        {u"cursor", u"Cursor", u"Cu", 0x1A1A1C, {QStringLiteral("com.todesktop.230313mzl4w4u92")}},
        {u"codex", u"Codex", u"Cx", 0x10A37F, {QStringLiteral("com.openai.codex")}},
        {u"chatGPT", u"ChatGPT", u"G", 0x10A37F, {QStringLiteral("com.openai.chat")}},
        {u"gemini", u"Gemini & Antigravity", u"Ge", 0x3470E4, {QStringLiteral("com.google.antigravity")}},
        {u"windsurf", u"Windsurf", u"W", 0x0D7474, {QStringLiteral("com.exafunction.windsurf")}},
        {u"ollama",
         u"Ollama",
         u"O",
         0x4A4A50,
         {QStringLiteral("com.electron.ollama"), QStringLiteral("com.ollama.ollama")}},
        {u"lmStudio", u"LM Studio", u"LM", 0x6F3BC8, {QStringLiteral("ai.elementlabs.lmstudio")}},
        {u"huggingFace", u"Hugging Face", u"HF", 0xC9850F, {}},
    }};
    return facts;
}

const ToolFacts& factsOf(AITool tool)
{
    // The tool must be a declared case, because its number is the index as it stands: cursor is 2
    // and reads the third row.
    return toolFacts()[static_cast<std::size_t>(tool)];
}

const auto& toolRawValues()
{
    static const auto table = enumTexts(allAITools, toolFacts(), &ToolFacts::rawValue);
    return table;
}

} // namespace

QString toString(AITool tool)
{
    return toolRawValues().text(tool);
}

std::optional<AITool> aiToolFromString(const QString& rawValue)
{
    return toolRawValues().value(rawValue);
}

QString displayName(AITool tool)
{
    return QString::fromUtf16(factsOf(tool).displayName);
}

AIToolMonogram monogram(AITool tool)
{
    const ToolFacts& facts = factsOf(tool);
    return {QString::fromUtf16(facts.monogram), facts.tint};
}

QStringList bundleIdentifiers(AITool tool)
{
    return factsOf(tool).bundleIdentifiers;
}

QStringList iconBundleIdentifiers(AITool tool)
{
    // Claude Code has no application of its own and wears Claude's icon.
    if (tool == AITool::claudeCode)
        return bundleIdentifiers(AITool::claude);
    return bundleIdentifiers(tool);
}

bool hasApp(AITool tool)
{
    // False for claudeCode and huggingFace, whose rows list no identifiers. claudeCode stays false
    // although iconBundleIdentifiers gives it an icon to borrow.
    return !factsOf(tool).bundleIdentifiers.isEmpty();
}

size_t qHash(AITool tool, size_t seed) noexcept
{
    // Equal tools read the same row, so they hash equally under the same seed.
    return qHash(QStringView(factsOf(tool).rawValue), seed);
}

} // namespace corvane
