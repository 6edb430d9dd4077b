#pragma once

#include "platform/fs/FileIdentity.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace corvane {

// An item that passed its checks, as the act needs it: reached again from its folder, one
// component at a time, and only if it is still the entry that was checked.
struct RemovalTarget {
    QString path; // standardised, absolute
    QString folderPath; // the authorized folder, standardised
    QStringList components; // from the folder down to the item
    FileIdentity identity; // as last read
    bool isFolder = false;
    // What the removal run counts as freed once the item is removed.
    qint64 countedBytes = 0;

    bool operator==(const RemovalTarget&) const = default;
};

} // namespace corvane
