#pragma once

#include "tools/veviroduz/VevirOduzNodeFlags.h"

#include <QByteArrayView>
#include <QtGlobal>

namespace corvane {

// One node of a finished map. In a snapshot file it is exactly these 32 bytes in this order,
// every integer little-endian.
struct VevirOduzCompactNodeRecord {
    static constexpr quint32 noParent = 0xFFFFFFFF;
    static constexpr qint64 byteSize = 32;

    quint32 parentIndex = noParent;
    quint32 firstChildOffset = 0; // into the child table
    quint32 childCount = 0;
    quint32 nameOffset = 0; // into the name pool
    quint64 allocatedBytes = 0; // the folder with everything below it
    quint32 descendantDirectoryCount = 0;
    quint16 nameLength = 0;
    VevirOduzNodeFlags flags;

    bool operator==(const VevirOduzCompactNodeRecord&) const = default;

    // Writes the 32 bytes at `destination`.
    void writeLittleEndian(char* destination) const;
    // Reads the 32 bytes at `offset`; the caller has checked that they lie inside `bytes`.
    static VevirOduzCompactNodeRecord readLittleEndian(QByteArrayView bytes, qint64 offset);
};

static_assert(sizeof(VevirOduzCompactNodeRecord) == VevirOduzCompactNodeRecord::byteSize);

} // namespace corvane
