#pragma once

#include "platform/fs/FileIdentity.h"
#include "tools/aiclutter/AIClutterKind.h"
#include "tools/aiclutter/AITool.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane {

// One place of AI clutter a scan found.
struct AIClutterItem {
    // "<tool>|<kind>|<key>": the key of the place, of the user's selection and of a receipt's
    // removed identifiers. The key is the title of a fixed list of places, the home-relative
    // folder of old entries, a version, project or hub folder's name, "publisher/model", or
    // "days" for the Codex session days.
    QString id;
    AITool tool = AITool::claude;
    AIClutterKind kind = AIClutterKind::caches;
    QString title;
    QString detail;
    QStringList urls; // absolute paths of what a clean removes, each existing at scan time
    qint64 bytes = 0; // allocated bytes of all urls together, at scan time
    // Allocated bytes of each url at scan time, in the same order; a clean measures again.
    QList<qint64> locationBytes;
    bool isHeldOpen = false; // an open tool uses it, so the cleaner passes over it
    // Device and inode of each url as scanned, in the same order, so a clean can tell that
    // the place is still the one the user reviewed.
    QList<FileIdentity> locationIdentities;

    bool operator==(const AIClutterItem&) const = default;
};

// The id of an item: the tool's and the kind's stored texts and the key, joined by "|".
QString aiClutterItemIdentifier(AITool tool, AIClutterKind kind, const QString& key);

} // namespace corvane
