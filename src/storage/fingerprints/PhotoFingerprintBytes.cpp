/*
 * Converts a 64-bit hash to eight bytes and back, in a byte order that does not depend on the
 * processor.
 */
#include "storage/fingerprints/PhotoFingerprintBytes.h"

#include <QtEndian>

namespace corvane {

QByteArray differenceHashBytes(quint64 hash)
{
    QByteArray bytes(8, Qt::Uninitialized);
    qToBigEndian(hash, bytes.data());
    return bytes;
}

std::optional<quint64> differenceHashFromBytes(const QByteArray& bytes)
{
    if (bytes.size() != 8)
        return std::nullopt;
    return qFromBigEndian<quint64>(bytes.constData());
}

} // namespace corvane
