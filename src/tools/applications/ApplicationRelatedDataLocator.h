#pragma once

#include "tools/applications/ApplicationRelatedDataLocation.h"

#include <QList>
#include <QString>

namespace corvane {

struct InstalledApplicationDescriptor;

// Names the places in the user's Library where an application's data may live, one list that
// the inventory, the inspection and the check after a removal share. Touches no file.
struct ApplicationRelatedDataLocator {
    QString libraryRoot; // the user's Library folder, standardized

    // Thirteen places for each of the application's bundle identifiers (its own and the
    // related ones, in plain text order), then two for each group identifier, each place once.
    // An identifier that is not a single file name ("", ".", "..", or one holding "/") names no
    // place: it comes from the bundle, and must not lead outside the Library.
    QList<ApplicationRelatedDataLocation> locations(const InstalledApplicationDescriptor& application) const;

    bool operator==(const ApplicationRelatedDataLocator&) const = default;
};

} // namespace corvane
