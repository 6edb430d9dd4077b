#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// How long ago chat media was last opened: `old` is not in the last 30 days.
enum class ChatMediaAge : std::uint8_t {
    old,
    recent,
};

inline constexpr std::array<ChatMediaAge, 2> allChatMediaAges{ChatMediaAge::old, ChatMediaAge::recent};

QString toString(ChatMediaAge age); // "old", "recent"
// Exact, case-sensitive; anything else is none.
std::optional<ChatMediaAge> chatMediaAgeFromString(QStringView text);
// "chat.telegram.old", "chat.telegram.recent": the rule identifier of the age's finding.
QString chatMediaRuleIdentifier(ChatMediaAge age);
// "chat.telegram." followed by an age's text, exactly; anything else is none.
std::optional<ChatMediaAge> chatMediaAgeFromRuleIdentifier(const QString& ruleIdentifier);
// Hashes like its text.
size_t qHash(ChatMediaAge age, size_t seed = 0) noexcept;

} // namespace corvane
