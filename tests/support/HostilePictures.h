#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace corvane::test {

// A picture file that declares more than its bytes hold, under a name that says nothing of it.
struct HostilePicture {
    const char* description;
    QString fileName;
    QByteArray bytes;
    // The pixels the file holds in fact, for pictureAllocationBound.
    qint64 pixelCount;
    // The format it is made as, as Qt's image plug-ins name it.
    QByteArray format;
};

// One of each way a small file asks a decoder for far more than it holds, in every container the
// installed image plug-ins read: a PNG with a text chunk declaring 1,694,498,853 bytes, bare and
// inside ICO, CUR and ICNS files (each named "picture.png"); a PNG header declaring 10^6 by 10^6
// pixels, bare and in those containers; an ICO entry and an ICNS entry declaring gigabytes; and
// headers declaring huge sizes in TIFF (with a strip declaring 4 GB too), GIF, BMP, WebP, JPEG,
// the portable any-maps, XPM, XBM, WBMP, TGA and MNG; compressed text inflating to 24 MiB.
QList<HostilePicture> hostilePictures();

// Picture bombs that stay within what the decoders allow, each a sound 4 by 4 PNG beside: a
// profile (iCCP) that inflates to `inflatedBytes`, `count` text chunks of `textBytes` each, a
// header declaring `width` by `height` pixels.
QByteArray pngWithProfileInflatingTo(qint64 inflatedBytes);
QByteArray pngWithTextChunks(int count, int textBytes = 32);
QByteArray pngDeclaring(quint32 width, quint32 height);
// `count` compressed text chunks (zTXt, or iTXt when `international`), each inflating to
// `inflatedBytes`.
QByteArray pngWithCompressedTextChunks(int count, qint64 inflatedBytes, bool international = false);

// The 4 by 4 PNG with the 1.69 GB text chunk inside an ICO file.
QByteArray pngWithHugeTextChunkInIco();
// A PNG of these chunks after the signature, each with its checksum.
QByteArray pngOfChunks(const QList<std::pair<QByteArray, QByteArray>>& chunks);

} // namespace corvane::test
