#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace corvane {

// Little-endian integers of a map's bytes. A negative offset, or a value that would reach past
// the end, reads as 0: a damaged map never reads outside its bytes.
quint16 readUInt16LE(QByteArrayView bytes, qint64 offset);
quint32 readUInt32LE(QByteArrayView bytes, qint64 offset);
quint64 readUInt64LE(QByteArrayView bytes, qint64 offset);

// Whether `length` bytes from `offset` lie inside `size` bytes, without overflowing.
constexpr bool vevirOduzRangeInside(qint64 offset, qint64 length, qint64 size)
{
    return offset >= 0 && length >= 0 && offset <= size && length <= size - offset;
}

} // namespace corvane
