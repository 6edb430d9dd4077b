#pragma once

#include "tools/applications/ApplicationFileCandidate.h"

#include <QString>

#include <stop_token>

namespace corvane {

// Measures one location (a bundle, a folder or a single file) into a candidate: logical and
// allocated size, identity, and whether links are involved. Holds no state.
class LocalApplicationFileInspector {
public:
    // Below a folder every entry is read without following links; packages nested in it (an
    // app, plug-in or extension bundle) count as one entry and are not entered. A link given as
    // the location is measured as itself.
    // Throws FileReadError when the location or an entry cannot be read (an entry gone since
    // its folder was listed is passed over), CancellationError when `stop` is asked (looked at
    // every 128 entries).
    ApplicationFileCandidate inspect(const QString& path, const std::stop_token& stop = {}) const;

    // Whether a folder with this name is a package that the walk does not enter.
    static bool isPackageName(const QString& name);

    bool operator==(const LocalApplicationFileInspector&) const = default;
};

} // namespace corvane
