#include "cleanup/rules/CleanupPathPattern.h"

#include "platform/foundation/JsonCoding.h"

#include <QJsonArray>
#include <QJsonObject>

namespace corvane {

CleanupPathPattern CleanupPathPattern::fromPath(const QString& path)
{
    return CleanupPathPattern{path.split(QLatin1Char('/'), Qt::SkipEmptyParts)};
}

bool CleanupPathPattern::matches(const QStringList& pathComponents) const
{
    if (components.isEmpty() || pathComponents.size() < components.size())
        return false;
    for (qsizetype offset = 0; offset + components.size() <= pathComponents.size(); ++offset) {
        bool same = true;
        for (qsizetype index = 0; index < components.size() && same; ++index)
            same = pathComponents.at(offset + index).toLower() == components.at(index).toLower();
        if (same)
            return true;
    }
    return false;
}

OrderedJsonObject CleanupPathPattern::toJson() const
{
    OrderedJsonArray array;
    for (const QString& component : components)
        array.append(component);
    OrderedJsonObject object;
    object.insert(QStringLiteral("components"), array);
    return object;
}

std::optional<CleanupPathPattern> CleanupPathPattern::fromJson(const QJsonValue& value)
{
    const QJsonValue array = value.toObject().value(QStringLiteral("components"));
    if (!value.isObject() || !array.isArray())
        return std::nullopt;
    CleanupPathPattern pattern;
    for (const QJsonValue& element : array.toArray()) {
        const std::optional<QString> text = decodeString(element);
        if (!text)
            return std::nullopt;
        pattern.components.append(*text);
    }
    return pattern;
}

} // namespace corvane
