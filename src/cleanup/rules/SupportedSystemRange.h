#pragma once

#include <QtGlobal>

#include <optional>

class QJsonValue;

namespace corvane {

class OrderedJsonObject;

// The macOS major versions a rule may be applied on, both ends inclusive. Not validated: a
// maximum below the minimum supports nothing.
struct SupportedSystemRange {
    qint64 minimumMajorVersion = 0;
    std::optional<qint64> maximumMajorVersion;

    bool operator==(const SupportedSystemRange&) const = default;

    bool supports(qint64 majorVersion) const
    {
        return majorVersion >= minimumMajorVersion && (!maximumMajorVersion || majorVersion <= *maximumMajorVersion);
    }

    OrderedJsonObject toJson() const;
    // Throws CleanupRuleCodingError.
    static SupportedSystemRange fromJson(const QJsonValue& value);
};

} // namespace corvane
