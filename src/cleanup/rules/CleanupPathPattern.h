#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>

#include <optional>

class QJsonValue;

namespace corvane {

class OrderedJsonObject;

// A run of whole path components that may occur anywhere in a path, compared without case:
// "Library/Caches" matches ".../library/CACHES/x" but not ".../Library/CachesOld".
struct CleanupPathPattern {
    QStringList components;

    bool operator==(const CleanupPathPattern&) const = default;

    // Splits at every "/" and drops empty pieces; "" and "///" give no components.
    static CleanupPathPattern fromPath(const QString& path);

    // A pattern without components matches nothing.
    bool matches(const QStringList& pathComponents) const;

    OrderedJsonObject toJson() const;
    static std::optional<CleanupPathPattern> fromJson(const QJsonValue& value);
};

inline size_t qHash(const CleanupPathPattern& pattern, size_t seed = 0)
{
    return qHash(pattern.components, seed);
}

} // namespace corvane
