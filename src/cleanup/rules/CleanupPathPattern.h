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
class CleanupPathPattern {
public:
    CleanupPathPattern() = default;
    explicit CleanupPathPattern(QStringList components);

    // Splits at every "/" and drops empty pieces; "" and "///" give no components.
    static CleanupPathPattern fromPath(const QString& path);

    const QStringList& components() const { return components_; }

    // A pattern without components matches nothing.
    bool matches(const QStringList& pathComponents) const;
    // The same for a path already passed through lowercased(), so that a caller trying many
    // patterns on one path lowers it once.
    bool matchesLowercased(const QStringList& lowercasedPathComponents) const;
    static QStringList lowercased(const QStringList& components);

    bool operator==(const CleanupPathPattern& other) const { return components_ == other.components_; }

    OrderedJsonObject toJson() const;
    static std::optional<CleanupPathPattern> fromJson(const QJsonValue& value);

private:
    QStringList components_;
    // What paths are compared with, lowered once when the pattern is made.
    QStringList lowercasedComponents_;
};

inline size_t qHash(const CleanupPathPattern& pattern, size_t seed = 0)
{
    return qHash(pattern.components(), seed);
}

} // namespace corvane
