#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

class ApplicationLocator;

// Where an application with the identifier is registered: an installed bundle in the standard
// application folders, else a desktop entry "<identifier>.desktop" the desktop knows. None
// when nothing is registered. The last guard that keeps a present app's data out of the
// leftovers, so it looks wherever the desktop would.
std::optional<QString> registeredApplicationURL(const QString& bundleIdentifier);
std::optional<QString> registeredApplicationURL(const QString& bundleIdentifier, const ApplicationLocator& locator,
                                                const QStringList& desktopEntryFolders);

// The "applications" folders of the data home and the data folders, flatpak's exports included.
QStringList desktopEntryFolders();

} // namespace corvane
