#pragma once

#include "tools/smartscan/trashfinds/TrashFind.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

class InstalledAppMatcher;

// One row of the Installers tool: an installer the scan found, the installed app it belongs
// to, and how many installers of the scan share its file name. Every copy is a row of its
// own; none stands for the others.
struct InstallerFile {
    TrashFind find; // of the installer group
    std::optional<QString> installedApp; // the app's name as collected; none when none matched
    int copies = 1; // finds with this file name, compared case-insensitively, this one included

    // The identity a selection keeps.
    const QString& id() const { return find.id; }

    // The folder holding the installer, below home where it lies there ("Downloads",
    // "Desktop/Old installers"), else in full; a file directly in home shows home in full. For
    // showing: a name that is not UTF-8 reads with U+FFFD.
    QString folder(const QString& home) const;

    bool operator==(const InstallerFile&) const = default;
};

// The installer finds paired with their apps and copy counts, largest first; finds of one
// size keep the order they came in.
QList<InstallerFile> installerFiles(const QList<TrashFind>& finds, const InstalledAppMatcher& matcher);

} // namespace corvane
