#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The AI tools whose leftovers AI Clutter finds, in the order of every scan and every list of
// tools. The stored text of a case is its name.
enum class AITool : std::uint8_t {
    claude,
    claudeCode,
    cursor,
    codex,
    chatGPT,
    gemini,
    windsurf,
    ollama,
    lmStudio,
    huggingFace,
};

inline constexpr std::array<AITool, 10> allAITools{
    AITool::claude, AITool::claudeCode, AITool::cursor, AITool::codex,    AITool::chatGPT,
    AITool::gemini, AITool::windsurf,   AITool::ollama, AITool::lmStudio, AITool::huggingFace,
};

// What the tool icon draws when no application lends its icon.
struct AIToolMonogram {
    QString letters;
    std::uint32_t tint = 0; // 0xRRGGBB

    bool operator==(const AIToolMonogram&) const = default;
};

// The stored text ("claudeCode").
QString toString(AITool tool);
// Exact, case-sensitive; a display name or anything else is none.
std::optional<AITool> aiToolFromString(const QString& rawValue);

QString displayName(AITool tool);
AIToolMonogram monogram(AITool tool);
// The tool's own application, in order; empty for tools without one.
QStringList bundleIdentifiers(AITool tool);
// The applications whose icon stands for the tool, tried in order.
QStringList iconBundleIdentifiers(AITool tool);
// Whether the tool has an application of its own that can be asked to quit.
bool hasApp(AITool tool);

// Hashes like its stored text.
size_t qHash(AITool tool, size_t seed = 0) noexcept;

} // namespace corvane
