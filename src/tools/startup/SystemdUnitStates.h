#pragma once

#include "tools/startup/BackgroundItemStatus.h"
#include "tools/startup/SystemdUnitSearchPath.h"

#include <QString>

#include <optional>

namespace corvane {

class SystemLocations;

// What the user's and the computer's service managers make of a unit file, read from the
// folders as they resolve them: of the files named like a unit, the one in the first folder of
// the search path is the unit; when that one is a link to /dev/null or an empty file the unit is
// masked and does not start. A unit that is not masked starts when a link of its name lies in a
// "*.wants" or "*.requires" folder of any folder of its path; what its "[Install]" section asks
// for is not a state. It only reads; any thread.
class SystemdUnitStates {
public:
    SystemdUnitStates(SystemdUnitSearchPath userPath, SystemdUnitSearchPath systemPath);

    // The current user's and the computer's folders.
    static SystemdUnitStates standard();
    // The folders of home's user under system's places; the runtime folder may be empty.
    static SystemdUnitStates forUser(const QString& home, const SystemLocations& system,
                                     const QString& runtimeDirectory);

    // The status of the unit described by the file at unitPath; none when the file is no item of
    // its own: it masks its unit, or a file of its name in a folder read first hides it. A file
    // in no folder of either path is judged by the "*.wants" and "*.requires" folders beside it.
    // A file the managers skip for its name never starts, whatever links name it.
    std::optional<BackgroundItemStatus> status(const QString& unitPath) const;

    // A link to /dev/null or an empty regular file, which hides the units of its name.
    static bool isMask(const QString& path);
    // Whether the service managers load a file of this name at all: they skip one whose name has
    // any byte but ASCII letters, digits and ":-_.\@", or is longer than 255 bytes.
    static bool isLoadableName(const QString& fileName);

private:
    SystemdUnitSearchPath userPath_;
    SystemdUnitSearchPath systemPath_;
};

} // namespace corvane
