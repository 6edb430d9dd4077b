#pragma once

#include <QLatin1String>
#include <QString>

#include <optional>

namespace corvane {

// The name less `suffix`, removed once and case-sensitively; none when it does not end in it.
inline std::optional<QString> nameWithoutSuffix(const QString& name, QLatin1String suffix)
{
    if (!name.endsWith(suffix))
        return std::nullopt;
    return name.chopped(suffix.size());
}

} // namespace corvane
