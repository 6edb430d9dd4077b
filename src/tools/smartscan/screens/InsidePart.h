#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

// One part of a finding opened on the results desk: a junk group or item, an item an app left
// behind, a trash find or a developer breakdown. `id` is the part's key in the finding's
// unticked parts.
struct InsidePart {
    // What the row's icon shows: an app's icon, a file's icon for its extension, or a folder.
    struct Icon {
        enum class Kind { app, file, folder };

        Kind kind = Kind::folder;
        QString value; // the bundle identifier of an app, the extension of a file; empty for a folder

        static Icon app(QString bundleIdentifier) { return {Kind::app, std::move(bundleIdentifier)}; }
        static Icon file(QString extension) { return {Kind::file, std::move(extension)}; }
        static Icon folder() { return {}; }

        bool operator==(const Icon&) const = default;
    };

    QString id;
    QString name;
    QString detail;
    qint64 bytes = 0;
    std::optional<QString> url; // the item on disk, when it is one item
    Icon icon;
    std::optional<QDateTime> modified;

    bool operator==(const InsidePart&) const = default;
};

// The orders of an opened finding's list of parts.
enum class InsideOrder { biggest, name, oldest };

} // namespace corvane
