/*
 * Composes small picture files in memory whose headers declare far more than follows, or whose
 * compressed parts inflate to far more than they take. The helpers write numbers in the byte order
 * of each format; a builder then assembles a file by hand, patches the size fields of a tiny
 * picture that Qt encoded, or splices chunks in behind a PNG header. PNG bytes can in turn be
 * wrapped in icon containers. hostilePictures() gathers the results in one table, while the public
 * PNG builders take their sizes and counts from the caller.
 */
#include "support/HostilePictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <algorithm>
#include <stdexcept>

#include <zlib.h>

namespace corvane::test {

namespace {

// PNG, MNG, ICNS and JPEG store numbers this way round; ICO, BMP, GIF, WebP, TGA and the TIFF
// built here use the little-endian helpers.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray littleEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// Throws when Qt cannot write the format, for instance because its plugin is absent. Returning
// nothing would put the fixed offsets the callers cut and patch at out of range.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, format).write(image))
        throw std::runtime_error(std::string("cannot write ") + format);
    return bytes;
}

QImage smallPicture()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return image;
}

// The 13 data bytes of an IHDR chunk: width, height, then 8 bits a channel, RGBA and no
// interlacing. Length, type and checksum are left to pngOfChunks(). With those 12 bytes the whole
// chunk takes 25, the number used wherever a PNG is cut.
QByteArray pngHeaderChunk(quint32 width, quint32 height)
{
    return bigEndian32(width) + bigEndian32(height) + QByteArray("\x08\x06\x00\x00\x00", 5);
}

QByteArray pngWithHugeTextChunk()
{
    const QByteArray valid = encoded(smallPicture(), "png");
    // The signature and the header chunk, then a text chunk of 200 KB declaring 1.69 GB.
    QByteArray chunk = bigEndian32(1'694'498'853) + "tEXt" + "Comment" + QByteArray(1, '\0');
    // The four zero bytes stand where the checksum belongs. The chunk is put together by hand
    // because pngOfChunks() would write its true length.
    chunk += QByteArray(200 * 1024, 'A') + QByteArray(4, '\0');
    // Cuts behind the 8-byte signature and the 25-byte header chunk, so no pixel data follows the
    // text chunk.
    return valid.first(8 + 25) + chunk;
}

// An icon directory of one entry; `cursor` for a CUR file.
QByteArray icoHolding(const QByteArray& picture, quint32 declaredLength, bool cursor = false)
{
    // Six directory bytes, then one entry of 16: a 4 by 4 size, two words, the declared length and
    // the offset 22, where the picture starts. The length is the caller's and need not match the
    // picture.
    return littleEndian16(0) + littleEndian16(cursor ? 2 : 1) + littleEndian16(1) + QByteArray("\x04\x04\x00\x00", 4)
        + littleEndian16(1) + littleEndian16(32) + littleEndian32(declaredLength) + littleEndian32(6 + 16) + picture;
}

// A negative length means the true one. A picture of 100 bytes gives an entry of 108 and a file of
// 116, as each level counts its own 8-byte header. A declared length changes the entry alone; the
// outer length stays true.
QByteArray icnsHolding(const QByteArray& picture, qint64 declaredLength = -1)
{
    const quint32 length = declaredLength < 0 ? quint32(picture.size() + 8) : quint32(declaredLength);
    const QByteArray entry = "ic09" + bigEndian32(length) + picture;
    return "icns" + bigEndian32(quint32(entry.size() + 8)) + entry;
}

// A little-endian grey TIFF of one strip.
QByteArray tiffDeclaring(quint32 width, quint32 height, quint32 stripBytes)
{
    struct Entry {
        quint16 tag;
        quint16 type; // 3 short, 4 long
        quint32 value;
    };
    // Tags must stand in ascending order in a TIFF directory. The rows describe one uncompressed
    // 8-bit grey channel, with all rows in a single strip. The zero for tag 273, the strip's
    // position, is filled in below.
    const QList<Entry> entries = {{256, 4, width}, {257, 4, height}, {258, 3, 8},      {259, 3, 1},         {262, 3, 1},
                                  {273, 4, 0},     {277, 3, 1},      {278, 4, height}, {279, 4, stripBytes}};
    // Header 8, entry count 2, nine entries of 12 and a closing offset of 4 put the pixels at byte
    // 122. It is computed from the list, so adding an entry keeps it right.
    const quint32 dataOffset = quint32(8 + 2 + 12 * entries.size() + 4);
    QByteArray bytes = QByteArray("II*\0", 4) + littleEndian32(8) + littleEndian16(quint16(entries.size()));
    for (const Entry& entry : entries) {
        const quint32 value = entry.tag == 273 ? dataOffset : entry.value;
        // Each entry has a value field of four bytes. A short fills the first two in little-endian
        // order and needs two bytes of padding, or later entries would shift.
        bytes += littleEndian16(entry.tag) + littleEndian16(entry.type) + littleEndian32(1)
            + (entry.type == 3 ? littleEndian16(quint16(value)) + littleEndian16(0) : littleEndian32(value));
    }
    // The zero says that no further directory follows. Then come 64 pixel bytes, whatever the
    // strip length declares.
    return bytes + littleEndian32(0) + QByteArray(64, '\x7f');
}

// The size is written twice, for the screen and for the single frame, so both agree. The six zero
// bytes are a palette of two colours, and the pixel data is one block of two bytes at whatever
// size.
QByteArray gifDeclaring(quint16 width, quint16 height)
{
    return QByteArray("GIF89a") + littleEndian16(width) + littleEndian16(height) + QByteArray("\x80\x00\x00", 3)
        + QByteArray(6, '\0') + "," + littleEndian16(0) + littleEndian16(0) + littleEndian16(width)
        + littleEndian16(height) + QByteArray("\x00\x02\x02\x44\x01\x00;", 7);
}

QByteArray bmpDeclaring(qint32 width, qint32 height)
{
    QByteArray bytes = encoded(smallPicture(), "bmp");
    // The file header takes 14 bytes and the info header's own length 4, so width is at 18 and
    // height at 22. The pixels remain those of the 4 by 4 picture.
    qToLittleEndian(width, bytes.data() + 18);
    qToLittleEndian(height, bytes.data() + 22);
    return bytes;
}

QByteArray webpDeclaring16384Square()
{
    const QByteArray canvas("\xff\x3f\x00\xff\x3f\x00", 6); // 16384 - 1 in 24 bits, twice
    // The RIFF length counts what follows it: 4 for "WEBP", 18 for the VP8X chunk with its header
    // and 8 for the empty VP8L chunk.
    return "RIFF" + littleEndian32(4 + 18 + 8) + "WEBP" + "VP8X" + littleEndian32(10) + QByteArray(4, '\0') + canvas
        + "VP8L" + littleEndian32(0);
}

QByteArray jpegDeclaring(quint16 width, quint16 height)
{
    // JPEG has no alpha channel, hence the conversion.
    QByteArray bytes = encoded(smallPicture().convertToFormat(QImage::Format_RGB32), "jpeg");
    qsizetype offset = 2;
    // Walks the segments from behind the two-byte start marker to the baseline frame, FF C0. A
    // segment's length counts its own two bytes but not the marker: one of length 16 at offset 2
    // leads to offset 20.
    while (offset + 4 <= bytes.size() && uchar(bytes[offset]) == 0xFF && uchar(bytes[offset + 1]) != 0xC0)
        offset += 2 + qFromBigEndian<quint16>(bytes.constData() + offset + 2);
    // The patch below reaches up to offset + 9, so a walk that ran to the end without a frame has
    // to stop here.
    if (offset + 9 > bytes.size())
        throw std::runtime_error("no JPEG frame");
    // Within the frame, marker, length and precision take five bytes, and height comes before
    // width.
    qToBigEndian(height, bytes.data() + offset + 5);
    qToBigEndian(width, bytes.data() + offset + 7);
    return bytes;
}

// The 18-byte header describes uncompressed 32-bit pixels. One identification byte and 64 zero
// bytes follow, then the 26-byte footer: two zero offsets and the signature with its closing zero.
QByteArray tgaDeclaring(quint16 width, quint16 height)
{
    // An identification field of one byte (without one the header reads as a cursor file's) and
    // the footer that names a TrueVision 2.0 file.
    return QByteArray("\x01\x00\x02", 3) + QByteArray(9, '\0') + littleEndian16(width) + littleEndian16(height)
        + QByteArray("\x20\x00", 2) + "x" + QByteArray(64, '\0') + QByteArray(8, '\0')
        + QByteArray("TRUEVISION-XFILE.\0", 18);
}

QByteArray mngWithHugeTextChunk()
{
    const QByteArray header = bigEndian32(4) + bigEndian32(4) + QByteArray(20, '\0');
    // MNG shares PNG's chunk layout and the last four signature bytes, so the PNG builder can be
    // used and the first four bytes replaced.
    QByteArray bytes = pngOfChunks({{"MHDR", header}});
    bytes[1] = 'M';
    bytes[0] = '\x8a';
    bytes[2] = 'N';
    bytes[3] = 'G';
    // The PNG's own signature is dropped, since its chunks continue this stream.
    return bytes + pngWithHugeTextChunk().sliced(8);
}

// `inflatedBytes` zeros, deflated as a stream: a gigabyte takes about a megabyte.
QByteArray deflatedZeros(qint64 inflatedBytes)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("deflate");
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray packed;
    QByteArray piece(64 * 1024, '\0');
    // The same block of zeros is fed again and again, so memory stays small. For 2.5 MiB it goes
    // in as 1, 1 and 0.5 MiB, the last with Z_FINISH. Zero bytes still take one round, which
    // yields a valid empty stream.
    for (qint64 left = inflatedBytes; left >= 0;) {
        const qint64 now = std::min<qint64>(left, zeros.size());
        left -= now;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = uInt(now);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        // A full output buffer means that more may be waiting, so deflate() is called again until
        // it leaves room; moving on sooner would lose compressed bytes.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(piece.data());
            stream.avail_out = uInt(piece.size());
            status = deflate(&stream, flush);
            packed += piece.first(piece.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH) {
            if (status != Z_STREAM_END)
                throw std::runtime_error("deflate did not finish");
            break;
        }
    }
    deflateEnd(&stream);
    return packed;
}

} // namespace

// Writes true lengths and checksums, so a reader gets past the chunk checks to the contents. The
// length covers the data alone, the checksum type and data. No IEND is added; callers that splice
// chunks into another PNG cut off the signature with sliced(8).
QByteArray pngOfChunks(const QList<std::pair<QByteArray, QByteArray>>& chunks)
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    for (const auto& [type, data] : chunks) {
        const QByteArray typed = type + data;
        bytes += bigEndian32(quint32(data.size())) + typed
            + bigEndian32(quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
    }
    return bytes;
}

QByteArray pngDeclaring(quint32 width, quint32 height)
{
    QByteArray rows;
    // Each row is one filter byte and four RGBA pixels, 17 bytes, so 68 in all: right for 4 by 4,
    // whatever the header declares.
    for (int row = 0; row < 4; ++row)
        rows += QByteArray(1 + 4 * 4, '\0');
    // Goes in as the room available and comes back from compress() as the length used, which the
    // truncation needs.
    uLongf packedLength = compressBound(uLong(rows.size()));
    QByteArray packed(qsizetype(packedLength), '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedLength, reinterpret_cast<const Bytef*>(rows.constData()),
             uLong(rows.size()));
    packed.truncate(qsizetype(packedLength));
    return pngOfChunks({{"IHDR", pngHeaderChunk(width, height)}, {"IDAT", packed}, {"IEND", {}}});
}

QByteArray pngWithProfileInflatingTo(qint64 inflatedBytes)
{
    const QByteArray packed = deflatedZeros(inflatedBytes);
    const QByteArray sound = encoded(smallPicture(), "png");
    // A profile chunk holds a name, its closing zero, a zero for deflate and then the compressed
    // stream.
    const QByteArray profile = "Bomb" + QByteArray(2, '\0') + packed;
    // A colour profile has to precede the pixel data, so it goes right behind the header. The rest
    // of the picture is unchanged and can still be decoded.
    return sound.first(8 + 25) + pngOfChunks({{"iCCP", profile}}).sliced(8) + sound.sliced(8 + 25);
}

QByteArray pngWithTextChunks(int count, int textBytes)
{
    QList<std::pair<QByteArray, QByteArray>> chunks;
    // The index at the front makes each text different and counts towards textBytes: index 12 with
    // 5 bytes gives "12aaa". A number longer than textBytes is kept whole.
    for (int index = 0; index < count; ++index) {
        const QByteArray number = QByteArray::number(index);
        chunks.append({"tEXt",
                       "Comment" + QByteArray(1, '\0') + number
                           + QByteArray(std::max<qsizetype>(0, textBytes - number.size()), 'a')});
    }
    const QByteArray sound = encoded(smallPicture(), "png");
    return sound.first(8 + 25) + pngOfChunks(chunks).sliced(8) + sound.sliced(8 + 25);
}

QByteArray pngWithCompressedTextChunks(int count, qint64 inflatedBytes, bool international)
{
    // Compressed once and put into every chunk, so many chunks cost little time to build.
    const QByteArray packed = deflatedZeros(inflatedBytes);
    // iTXt: the keyword, compressed, by deflate, a language tag, no translated keyword.
    const QByteArray prefix = international ? QByteArray("Comment\0\1\0en\0\0", 14) : QByteArray("Comment\0\0", 9);
    QList<std::pair<QByteArray, QByteArray>> chunks;
    for (int index = 0; index < count; ++index)
        chunks.append({international ? "iTXt" : "zTXt", prefix + packed});
    const QByteArray sound = encoded(smallPicture(), "png");
    return sound.first(8 + 25) + pngOfChunks(chunks).sliced(8) + sound.sliced(8 + 25);
}

QByteArray pngWithHugeTextChunkInIco()
{
    const QByteArray png = pngWithHugeTextChunk();
    // The container declares the true length here, so the text chunk inside is the part that does
    // not fit.
    return icoHolding(png, quint32(png.size()));
}

QList<HostilePicture> hostilePictures()
{
    const QString png = QStringLiteral("picture.png");
    const QByteArray hugeText = pngWithHugeTextChunk();
    const QByteArray hugeHeader = pngDeclaring(1'000'000, 1'000'000);
    const QByteArray small = encoded(smallPicture(), "png");
    // Many rows pair the name picture.png with bytes of another format, so the suffix does not
    // tell what they hold. WBMP packs seven bits into a byte, with the top bit meaning that more
    // follow: 81 80 00 is 1 times 128 times 128, or 16,384.
    return {
        {"PNG with a 1.69 GB text chunk", png, hugeText, 16, "png"},
        {"ICO holding it", png, icoHolding(hugeText, quint32(hugeText.size())), 16, "ico"},
        {"CUR holding it", png, icoHolding(hugeText, quint32(hugeText.size()), true), 16, "cur"},
        {"ICNS holding it", png, icnsHolding(hugeText), 16, "icns"},
        {"PNG declaring 10^6 by 10^6 pixels", png, hugeHeader, 16, "png"},
        {"ICO holding it", png, icoHolding(hugeHeader, quint32(hugeHeader.size())), 16, "ico"},
        {"PNG declaring 2^32 - 1 by 2^32 - 1 pixels", png, pngDeclaring(0xFFFFFFFF, 0xFFFFFFFF), 16, "png"},
        {"ICNS holding it", png, icnsHolding(hugeHeader), 16, "icns"},
        {"ICO entry declaring 4 GB", png, icoHolding(small, 0xFFFFFFF0u), 16, "ico"},
        {"ICNS entry declaring 2 GB", png, icnsHolding(small, 0x7FFFFFF0), 16, "icns"},
        {"TIFF declaring 10^6 by 10^6 pixels", QStringLiteral("picture.tiff"), tiffDeclaring(1'000'000, 1'000'000, 64),
         0, "tiff"},
        {"TIFF declaring 60,000 by 60,000 pixels in one strip", png, tiffDeclaring(60'000, 60'000, 64), 0, "tiff"},
        {"TIFF strip declaring 4 GB", png, tiffDeclaring(8, 8, 0xFFFFFFF0u), 64, "tiff"},
        {"GIF declaring 65,535 by 65,535 pixels", png, gifDeclaring(65535, 65535), 0, "gif"},
        {"GIF declaring 20,000 by 20,000 pixels", png, gifDeclaring(20000, 20000), 0, "gif"},
        {"BMP declaring 30,000 by 30,000 pixels", png, bmpDeclaring(30000, 30000), 16, "bmp"},
        {"WebP declaring 16,384 by 16,384 pixels", png, webpDeclaring16384Square(), 0, "webp"},
        {"JPEG declaring 60,000 by 60,000 pixels", png, jpegDeclaring(60000, 60000), 16, "jpeg"},
        {"PPM declaring 20,000 by 20,000 pixels", png, QByteArray("P6 20000 20000 255\n") + QByteArray(64, 'x'), 0,
         "ppm"},
        {"PGM declaring 10^5 by 10^5 pixels", png, QByteArray("P5 100000 100000 255\n") + QByteArray(64, 'x'), 0,
         "pgm"},
        {"PBM declaring 10^5 by 10^5 pixels", png, QByteArray("P4 100000 100000\n") + QByteArray(64, 'x'), 0, "pbm"},
        {"XPM declaring 20,000 by 20,000 pixels", png,
         "/* XPM */\nstatic char* x[] = {\n\"20000 20000 1 1\",\n\"a c #ff0000\",\n\"aaaa\"};\n", 0, "xpm"},
        {"XBM declaring 100,000 by 100,000 pixels", png,
         "#define x_width 100000\n#define x_height 100000\nstatic char x_bits[] = {0x00, 0x01};\n", 0, "xbm"},
        {"WBMP declaring 16,384 by 16,384 pixels", QStringLiteral("picture.wbmp"),
         QByteArray("\x00\x00\x81\x80\x00\x81\x80\x00", 8) + QByteArray(16, '\0'), 0, "wbmp"},
        {"TGA declaring 65,535 by 65,535 pixels", QStringLiteral("picture.tga"), tgaDeclaring(65535, 65535), 0, "tga"},
        {"MNG with a 1.69 GB text chunk", png, mngWithHugeTextChunk(), 0, "mng"},
        {"PNG with 24 text chunks each inflating to 1 MiB", png, pngWithCompressedTextChunks(24, 1 << 20), 16, "png"},
    };
}

} // namespace corvane::test
