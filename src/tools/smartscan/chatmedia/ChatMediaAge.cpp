/*
 * Converts ages to and from text and rule identifiers and hashes them, all through textOf, so
 * writing and parsing share one spelling.
 */
#include "tools/smartscan/chatmedia/ChatMediaAge.h"

#include <QHashFunctions>

namespace corvane {

namespace {

constexpr char16_t oldText[] = u"old";
constexpr char16_t recentText[] = u"recent";
constexpr QStringView ruleIdentifierPrefix = u"chat.telegram.";

QStringView textOf(ChatMediaAge age)
{
    // Any value but old reads as recent, so a further age without its own text here would parse
    // back as recent.
    return age == ChatMediaAge::old ? QStringView(oldText) : QStringView(recentText);
}

} // namespace

QString toString(ChatMediaAge age)
{
    return textOf(age).toString();
}

std::optional<ChatMediaAge> chatMediaAgeFromString(QStringView text)
{
    for (const ChatMediaAge age : allChatMediaAges) {
        if (text == textOf(age))
            return age;
    }
    return std::nullopt;
}

QString chatMediaRuleIdentifier(ChatMediaAge age)
{
    return ruleIdentifierPrefix.toString().append(textOf(age));
}

std::optional<ChatMediaAge> chatMediaAgeFromRuleIdentifier(const QString& ruleIdentifier)
{
    if (!ruleIdentifier.startsWith(ruleIdentifierPrefix))
        return std::nullopt;
    // "chat.telegram.old" leaves "old"; the bare prefix leaves an empty text, which matches no age
    // and gives none.
    return chatMediaAgeFromString(QStringView(ruleIdentifier).mid(ruleIdentifierPrefix.size()));
}

size_t qHash(ChatMediaAge age, size_t seed) noexcept
{
    return ::qHash(textOf(age), seed);
}

} // namespace corvane
