/*
 * Reads little-endian integers of three widths out of a map's bytes, all through one template that
 * checks the range first.
 */
#include "tools/veviroduz/VevirOduzLittleEndian.h"

#include <QtEndian>

namespace corvane {

namespace {

template <typename T>
T readLittleEndianInMap(QByteArrayView bytes, qint64 offset)
{
    // In 10 bytes a quint32 at offset 6 is read, but at 7 it gives 0, which callers cannot tell
    // from a stored zero.
    if (!vevirOduzRangeInside(offset, static_cast<qint64>(sizeof(T)), bytes.size()))
        return 0;
    return qFromLittleEndian<T>(bytes.data() + offset);
}

} // namespace

quint16 readUInt16LE(QByteArrayView bytes, qint64 offset)
{
    return readLittleEndianInMap<quint16>(bytes, offset);
}

quint32 readUInt32LE(QByteArrayView bytes, qint64 offset)
{
    return readLittleEndianInMap<quint32>(bytes, offset);
}

quint64 readUInt64LE(QByteArrayView bytes, qint64 offset)
{
    return readLittleEndianInMap<quint64>(bytes, offset);
}

} // namespace corvane
