/*
 * Assembles icon files byte by byte and checks which picture largestPngInIcns returns. The
 * builders nest: a fake PNG goes into an entry, and entries go into a file, with lengths that can
 * be made wrong on purpose.
 */
#include "platform/apps/IcnsImage.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Enough of a PNG for the header: signature, IHDR length, "IHDR", width, height, a marker.
QByteArray fakePng(quint32 width, char marker)
{
    // The width also serves as the height, and the marker makes pictures differ beyond their size.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + bigEndian(13) + "IHDR" + bigEndian(width) + bigEndian(width)
        + QByteArray(8, marker);
}

QByteArray entry(const char* type, const QByteArray& payload)
{
    // The stored length includes the 8 bytes of type and length, so a 32-byte picture is written
    // as 40.
    return QByteArray(type, 4) + bigEndian(quint32(payload.size() + 8)) + payload;
}

// The adjustment changes only the declared length; the entries stay complete behind it.
QByteArray icns(const QByteArray& entries, int lengthAdjustment = 0)
{
    return "icns" + bigEndian(quint32(entries.size() + 8 + lengthAdjustment)) + entries;
}

} // namespace

TEST(IcnsImage, PicksTheWidestPngPicture)
{
    const QByteArray small = fakePng(32, 's');
    const QByteArray large = fakePng(512, 'l');
    const QByteArray legacy = QByteArray(64, 'x'); // old uncompressed bitmap, not PNG

    struct Case {
        const char* name;
        QByteArray data;
        QByteArray expected;
    };
    // In the short-length row each picture has 32 bytes, so the file holds 8 + 40 + 40 = 88 bytes
    // but declares 56. The small entry ends at 48 and fits, whereas the large one would end at 88
    // and is left out. In the last row a length of 3 cannot even cover the entry's own 8-byte
    // header.
    const Case cases[] = {
        {"largest of several", icns(entry("ic05", small) + entry("is32", legacy) + entry("ic09", large)), large},
        {"order does not matter", icns(entry("ic09", large) + entry("ic05", small)), large},
        {"no png entries", icns(entry("is32", legacy)), {}},
        {"not an icon file", "PNG!" + entry("ic09", large), {}},
        {"empty", {}, {}},
        {"declared length shorter than the data stops early",
         icns(entry("ic05", small) + entry("ic09", large), -int(large.size())), small},
        {"entry running past the end is ignored",
         icns(entry("ic05", small) + QByteArray("ic09") + bigEndian(9999) + large), small},
        {"entry with a length below its header stops the walk", icns(QByteArray("ic09") + bigEndian(3) + large), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(largestPngInIcns(c.data), c.expected) << c.name;
}
