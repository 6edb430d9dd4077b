#pragma once

#include "disk/FileTimestamp.h"

#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

namespace corvane {

// What an item looked like when it was scanned. Identity is the device and inode numbers
// as decimal text, the one form this host has.
struct UserSelectedFileExpectation {
    qint64 logicalSize = 0;
    std::optional<FileTimestamp> modificationDate;
    QString volumeIdentifier;
    QString fileIdentifier;

    bool operator==(const UserSelectedFileExpectation&) const = default;
};

// One item the user ticked, tied to the folder grant it was found under.
struct UserSelectedFileItem {
    QString id; // reported back when the item is removed
    QUrl url; // where the caller believes the item is
    QString relativePath; // below the folder, "/"-separated
    QUuid authorizedRootIdentifier;
    // For a folder: the size the scan counted (its logical or its allocated bytes). The
    // folder is measured again and left alone when neither matches.
    std::optional<qint64> expectedBytes;
    std::optional<UserSelectedFileExpectation> expected;
    std::optional<QString> displayName; // else the last component of `url`
    // Asked before a permanent deletion; a returned sentence vetoes it. Any thread.
    std::function<std::optional<QString>(const QUrl&)> permanentDeleteCheck;
    // For a folder: the newest modification below it at scan time. The folder is left
    // alone when that moved.
    std::optional<FileTimestamp> expectedNewestModification;
};

} // namespace corvane
