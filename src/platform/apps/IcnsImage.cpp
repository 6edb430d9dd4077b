/*
 * Walks the icon file's entries, each an eight-byte header followed by its payload, and copies out
 * the PNG payload with the greatest width. Widths come from the PNG header alone; no picture is
 * decoded.
 */
#include "platform/apps/IcnsImage.h"

#include <QtEndian>

namespace corvane {
namespace {

constexpr qsizetype kHeaderSize = 8;
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

quint32 readBigEndian32(const char* bytes)
{
    return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(bytes));
}

// Width from the PNG header chunk (signature, chunk length, "IHDR", width); 0 when absent.
quint32 pngWidth(const char* data, qsizetype size)
{
    // The width field ends at byte 20 (8 + 4 + 4 + 4), within the 24 bytes required here.
    if (size < 24 || QByteArray::fromRawData(data, 8) != kPngSignature)
        return 0;
    if (QByteArray::fromRawData(data + 12, 4) != QByteArrayLiteral("IHDR"))
        return 0;
    return readBigEndian32(data + 16);
}

} // namespace

QByteArray largestPngInIcns(const QByteArray& icns)
{
    if (icns.size() < kHeaderSize || !icns.startsWith("icns"))
        return {};
    // The declared length may be wrong; never read past what is there.
    const qsizetype total = qMin<qsizetype>(icns.size(), readBigEndian32(icns.constData() + 4));
    qsizetype offset = kHeaderSize;
    quint32 bestWidth = 0;
    qsizetype bestOffset = -1;
    qsizetype bestSize = 0;
    while (offset + kHeaderSize <= total) {
        const quint32 entryLength = readBigEndian32(icns.constData() + offset + 4);
        // The length counts the entry's own header, so one below 8 would make the payload size
        // negative, and 0 would never advance the loop. Entries found before a bad one still
        // count.
        if (entryLength < kHeaderSize || qsizetype(entryLength) > total - offset)
            break;
        const char* payload = icns.constData() + offset + kHeaderSize;
        const qsizetype payloadSize = qsizetype(entryLength) - kHeaderSize;
        const quint32 width = pngWidth(payload, payloadSize);
        // Being strict, this keeps the first of equally wide pictures and never picks a payload of
        // width 0, which is no PNG.
        if (width > bestWidth) {
            bestWidth = width;
            bestOffset = offset + kHeaderSize;
            bestSize = payloadSize;
        }
        offset += entryLength;
    }
    if (bestOffset < 0)
        return {};
    return icns.mid(bestOffset, bestSize);
}

} // namespace corvane
