#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

struct InstalledApplicationDescriptor;

// Entries of a Library's data folders that carry an application's name instead of one of its
// identifiers, as some applications name their folders and logs ("zoom.us", "zoominstall.log"
// for "zoom.us.app"). A name is no proof of ownership: these are places where its data may
// sit, for the user to review, never something to remove on that ground.
namespace application_named_places {

// Whether `entryName`, ignoring letter case and Unicode form, is or begins with the bundle's
// file name without ".app" or the display name, or begins with the first word of either when
// that word has at least four characters.
bool carriesApplicationName(const QString& entryName, const InstalledApplicationDescriptor& application);

// The direct entries (hidden ones left out) of the Library folders where applications keep
// their data that carry the application's name, sorted by path. A folder that cannot be read
// gives nothing.
QStringList find(const QString& libraryRoot, const InstalledApplicationDescriptor& application);

} // namespace application_named_places

} // namespace corvane
