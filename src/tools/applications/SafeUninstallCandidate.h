#pragma once

#include <QSet>
#include <QString>

namespace corvane {

struct OwnedApplicationItem;

// The home folders whose contents an uninstall never touches: "Desktop", "Documents",
// "Downloads", "Movies", "Music", "Pictures".
const QSet<QString>& protectedHomeFolderNames();

// Whether a selected item may enter an uninstall plan: it has evidence, its review status is
// selectable, it holds no link of the kind its category forbids (the bundle and containers
// must not be links; other places must not hold one) and no component of its path is a
// protected name.
bool isSafeUninstallCandidate(const OwnedApplicationItem& item, const QSet<QString>& protectedFolderNames);

} // namespace corvane
