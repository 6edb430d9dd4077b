#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <cstdint>
#include <optional>

class QJsonObject;
class QJsonValue;

namespace corvane {

// What an ignore rule hides: one group of identical files, or a place on disk.
enum class DuplicateIgnoreKind : std::uint8_t {
    group,
    location,
};

QString toString(DuplicateIgnoreKind kind);
// Exact, case-sensitive; anything else is none.
std::optional<DuplicateIgnoreKind> duplicateIgnoreKindFromString(QStringView text);

size_t qHash(DuplicateIgnoreKind kind, size_t seed = 0) noexcept;

// One rule of the ignore list, stored as a JSON object keyed by the field names.
struct DuplicateIgnoreRule {
    QUuid id;
    DuplicateIgnoreKind kind = DuplicateIgnoreKind::group;
    QString key; // what the rule matches; its meaning depends on the kind
    QString displayName;
    QString detail;
    QDateTime createdAt;

    bool operator==(const DuplicateIgnoreRule&) const = default;

    QJsonObject toJson() const;
    // None when a key is missing, a value has another type or the kind is unknown.
    static std::optional<DuplicateIgnoreRule> fromJson(const QJsonValue& value);
};

} // namespace corvane
