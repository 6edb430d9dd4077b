#pragma once

#include <QString>

#include <optional>

namespace corvane::junk {

// The texts that group findings on the results page, copied into the item's group fields.
struct GroupMetadata {
    QString identifier;
    QString displayName;
    std::optional<QString> subtitle;
    std::optional<QString> iconBundleIdentifier;

    bool operator==(const GroupMetadata&) const = default;
};

} // namespace corvane::junk
