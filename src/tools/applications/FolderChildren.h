#pragma once

#include "platform/fs/ItemAttributes.h"

#include <QList>
#include <QString>

namespace corvane {

// One direct child of a folder as the listing read it, without following a link.
struct FolderChild {
    QString name;
    ItemKind kind = ItemKind::other;
    int errorCode = 0; // errno of reading this child alone; 0 when read cleanly
    FileIdentity identity;
    qint64 logicalSize = 0; // regular files only
    qint64 allocatedSize = 0; // regular files only, blocks at 512 bytes

    bool isPlainDirectory() const { return errorCode == 0 && kind == ItemKind::directory; }
};

enum class HiddenEntries { include, skip };

// The direct children of `folder` (names beginning with "." are hidden). 0 with the list filled,
// or the errno that kept the folder from being listed: a link given as the folder is not
// followed and fails.
int listFolderChildren(const QString& folder, HiddenEntries hidden, QList<FolderChild>* children);

// The lower-cased extension of a file name ("Viewer.APP" gives "app"); empty without one.
QString lowerCasedExtension(const QString& name);

} // namespace corvane
