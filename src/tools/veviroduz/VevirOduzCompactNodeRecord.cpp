/*
 * Converts a node record to and from its fixed 32-byte form one field at a time, so the bytes come
 * out the same whatever the host's byte order. Writing and reading use the same offsets, so a
 * field moved in one must move in the other.
 */
#include "tools/veviroduz/VevirOduzCompactNodeRecord.h"

#include "tools/veviroduz/VevirOduzLittleEndian.h"

#include <QtEndian>

namespace corvane {

void VevirOduzCompactNodeRecord::writeLittleEndian(char* destination) const
{
    qToLittleEndian(parentIndex, destination);
    qToLittleEndian(firstChildOffset, destination + 4);
    qToLittleEndian(childCount, destination + 8);
    qToLittleEndian(nameOffset, destination + 12);
    // Four 32-bit fields come before it, 4 × 4 = 16, so the 64-bit total starts on a multiple of
    // 8.
    qToLittleEndian(allocatedBytes, destination + 16);
    qToLittleEndian(descendantDirectoryCount, destination + 24);
    qToLittleEndian(nameLength, destination + 28);
    // The last field: 30 + 2 = 32, which is `byteSize`.
    qToLittleEndian(flags.rawValue, destination + 30);
}

VevirOduzCompactNodeRecord VevirOduzCompactNodeRecord::readLittleEndian(QByteArrayView bytes, qint64 offset)
{
    VevirOduzCompactNodeRecord record;
    record.parentIndex = readUInt32LE(bytes, offset);
    record.firstChildOffset = readUInt32LE(bytes, offset + 4);
    record.childCount = readUInt32LE(bytes, offset + 8);
    record.nameOffset = readUInt32LE(bytes, offset + 12);
    record.allocatedBytes = readUInt64LE(bytes, offset + 16);
    record.descendantDirectoryCount = readUInt32LE(bytes, offset + 24);
    record.nameLength = readUInt16LE(bytes, offset + 28);
    record.flags = VevirOduzNodeFlags(readUInt16LE(bytes, offset + 30));
    return record;
}

} // namespace corvane
