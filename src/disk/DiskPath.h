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

// The path of a child of a directory kept as bytes.
inline QByteArray childPath(QByteArray directory, std::string_view name)
{
    appendPathComponent(directory, name);
    return directory;
}

} // namespace corvane
