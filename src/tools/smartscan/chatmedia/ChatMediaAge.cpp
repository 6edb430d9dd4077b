#include "tools/smartscan/chatmedia/ChatMediaAge.h"

#include <QHashFunctions>

namespace corvane {

namespace {

constexpr char16_t oldText[] = u"old";
constexpr char16_t recentText[] = u"recent";
constexpr QStringView ruleIdentifierPrefix = u"chat.telegram.";

QStringView textOf(ChatMediaAge age)
{
    return age == ChatMediaAge::old ? QStringView(oldText) : QStringView(recentText);
}

} // namespace

QString toString(ChatMediaAge age)
{
    return textOf(age).toString();
}

std::optional<ChatMediaAge> chatMediaAgeFromRuleIdentifier(const QString& ruleIdentifier)
{
    if (!ruleIdentifier.startsWith(ruleIdentifierPrefix))
        return std::nullopt;
    const QStringView rest = QStringView(ruleIdentifier).mid(ruleIdentifierPrefix.size());
    for (const ChatMediaAge age : { ChatMediaAge::old, ChatMediaAge::recent }) {
        if (rest == textOf(age))
            return age;
    }
    return std::nullopt;
}

size_t qHash(ChatMediaAge age, size_t seed) noexcept
{
    return ::qHash(textOf(age), seed);
}

} // namespace corvane
