/*
 * Finds a run of path components inside a path regardless of case, and converts such a run to and
 * from JSON. The lowered copy serves matching only, while equality, hashing and JSON use the
 * original spelling, so two patterns that differ only in case match the same paths yet are not
 * equal.
 */
#include "cleanup/rules/CleanupPathPattern.h"

#include "platform/foundation/JsonCoding.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvane {

// The second initialiser reads the member, not the parameter, which has been moved from; this
// relies on components_ being declared first.
CleanupPathPattern::CleanupPathPattern(QStringList components)
    : components_(std::move(components))
    , lowercasedComponents_(lowercased(components_))
{
}

CleanupPathPattern CleanupPathPattern::fromPath(const QString& path)
{
    return CleanupPathPattern(path.split(QLatin1Char('/'), Qt::SkipEmptyParts));
}

QStringList CleanupPathPattern::lowercased(const QStringList& components)
{
    QStringList lowered;
    lowered.reserve(components.size());
    for (const QString& component : components)
        lowered.append(component.toLower());
    return lowered;
}

bool CleanupPathPattern::matches(const QStringList& pathComponents) const
{
    return matchesLowercased(lowercased(pathComponents));
}

bool CleanupPathPattern::matchesLowercased(const QStringList& lowercasedPathComponents) const
{
    const QStringList& wanted = lowercasedComponents_;
    // Without the isEmpty() test a pattern without components would match any path at offset 0.
    if (wanted.isEmpty() || lowercasedPathComponents.size() < wanted.size())
        return false;
    // For library, caches in users, a, library, caches, x the offsets run from 0 to 3, and the
    // match is found at 2.
    for (qsizetype offset = 0; offset + wanted.size() <= lowercasedPathComponents.size(); ++offset) {
        bool same = true;
        for (qsizetype index = 0; index < wanted.size() && same; ++index)
            same = lowercasedPathComponents.at(offset + index) == wanted.at(index);
        if (same)
            return true;
    }
    return false;
}

OrderedJsonObject CleanupPathPattern::toJson() const
{
    OrderedJsonArray array;
    for (const QString& component : components_)
        array.append(component);
    OrderedJsonObject object;
    object.insert(QStringLiteral("components"), array);
    return object;
}

// Components are not split again, so "a/b" stays one.
std::optional<CleanupPathPattern> CleanupPathPattern::fromJson(const QJsonValue& value)
{
    const QJsonValue array = value.toObject().value(QStringLiteral("components"));
    if (!value.isObject() || !array.isArray())
        return std::nullopt;
    QStringList components;
    for (const QJsonValue& element : array.toArray()) {
        const std::optional<QString> text = decodeString(element);
        if (!text)
            return std::nullopt;
        components.append(*text);
    }
    return CleanupPathPattern(std::move(components));
}

} // namespace corvane
