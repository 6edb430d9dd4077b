#pragma once

#include "ui/LFFolderKind.h"

#include <QColor>
#include <QString>
#include <QUrl>

namespace corvane {

struct VevirOduzItem;

// The text after the last "." of the url's last component (a folder's trailing "/" aside);
// empty for a name without one or one that only starts with a dot.
QString spaceMapPathExtension(const QUrl& url);

// The kind of folder icon and colour a folder of the map is drawn with.
LFFolderKind spaceMapFolderKind(const VevirOduzItem& item);

// What the icon of an item shows: an application bundle's own icon (anything named ".app",
// folder or not), a folder of its kind, or a file of its extension.
enum class SpaceMapIconLook { application, folder, file };
SpaceMapIconLook spaceMapIconLook(const VevirOduzItem& item);

// The colour a hovered row of the folder list is tinted with.
QColor spaceMapRowTint(const VevirOduzItem& item);

} // namespace corvane
