#pragma once

#include <QByteArray>

#include <string_view>

namespace corvane {

// Appends "/name" to a directory path kept as bytes, without doubling a trailing slash.
inline void appendPathComponent(QByteArray& directory, std::string_view name)
{
    if (!directory.endsWith('/'))
        directory.append('/');
    directory.append(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace corvane
