#pragma once

#include <QByteArray>
#include <QUrl>
#include <QUuid>

#include <QtGlobal>

namespace corvane {

// The description of one saved map file. The inventory stores only copy these fields; they
// never open the file.
struct VevirOduzSnapshotMetadata {
    QUuid scanIdentifier;
    QUrl url;
    quint32 version = 1;
    qint64 nodeCount = 0;
    qint64 totalAllocatedBytes = 0; // held to the largest qint64 by the writer
    QByteArray checksum; // SHA-256 of the map file

    bool operator==(const VevirOduzSnapshotMetadata&) const = default;
};

} // namespace corvane
