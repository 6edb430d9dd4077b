#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

class QJsonValue;

namespace corvane {

class OrderedJsonObject;

// Where a rule comes from: shipped with the application, or delivered from outside with a
// signature and an expiry. Nothing produces remote rules and validation refuses them all.
struct CleanupRuleOrigin {
    enum class Kind { bundled, remote };

    Kind kind = Kind::bundled;
    std::optional<QByteArray> signature; // remote only
    QDateTime expiresAt; // remote only

    bool operator==(const CleanupRuleOrigin&) const = default;

    static CleanupRuleOrigin bundled() { return {}; }
    static CleanupRuleOrigin remote(std::optional<QByteArray> signature, QDateTime expiresAt)
    {
        return {Kind::remote, std::move(signature), std::move(expiresAt)};
    }

    // One key: "bundled" holding {} or "remote" holding "signature" (left out when absent)
    // and "expiresAt".
    OrderedJsonObject toJson() const;
    // Throws CleanupRuleCodingError; an object without exactly one key gives
    // "Invalid number of keys found, expected one.".
    static CleanupRuleOrigin fromJson(const QJsonValue& value);
};

} // namespace corvane
