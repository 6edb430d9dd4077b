#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace corvane {

// One application that opens when the user logs in.
struct LoginItemRecord {
    QUrl applicationURL; // standardized file URL of the bundle (or of the entry that stands for one)
    QString displayName;
    std::optional<QString> bundleIdentifier;

    // The path of applicationURL, standardized; selections and the grouping key on it.
    QString id() const;

    bool operator==(const LoginItemRecord&) const = default;
};

} // namespace corvane
