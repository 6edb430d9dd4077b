#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QtEndian>

// Icon files for tests that read them; header only, for test targets that link QtGui.
namespace corvane::test {

// A square PNG picture of one colour.
inline QByteArray pngOfWidth(int width, QColor colour)
{
    QImage image(width, width, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An .icns file with one entry per payload, in the order given; PNG pictures are how modern
// icon files keep each size.
inline QByteArray icnsOf(const QList<QByteArray>& payloads)
{
    const auto bigEndian = [](quint32 value) {
        QByteArray bytes(4, '\0');
        qToBigEndian(value, bytes.data());
        return bytes;
    };
    QByteArray entries;
    for (const QByteArray& payload : payloads)
        entries += "ic09" + bigEndian(quint32(payload.size() + 8)) + payload;
    return "icns" + bigEndian(quint32(entries.size() + 8)) + entries;
}

} // namespace corvane::test
