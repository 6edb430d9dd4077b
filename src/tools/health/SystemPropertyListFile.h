#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvane {

// A property list the system keeps, and when its content last changed.
struct SystemPropertyListFile {
    QVariantMap root;
    // None when the file's attributes could not be read.
    std::optional<QDateTime> modified;
};

// Reads the regular file at the path, a final link not followed and its access time left as it
// was, and takes the date from the very file read. None when it is missing or unreadable, larger
// than such lists ever are, or not a property list with a dictionary at its root.
std::optional<SystemPropertyListFile> readSystemPropertyListFile(const QString& path);

} // namespace corvane
