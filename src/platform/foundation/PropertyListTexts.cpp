#include "platform/foundation/PropertyListTexts.h"

#include <algorithm>
#include <cstring>

namespace corvane {

namespace {

quint64 bigEndianValue(const uchar* bytes, int width)
{
    quint64 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// Every object in the offset table, reachable or not; one that cannot be followed is left to
// the library, which refuses it.
bool binaryTextsFreeOfNul(const uchar* data, quint64 size)
{
    constexpr quint64 headerSize = 8;
    constexpr quint64 trailerSize = 32;
    if (size < headerSize + trailerSize)
        return true;
    const uchar* trailer = data + size - trailerSize;
    const int offsetSize = trailer[6];
    const quint64 objectCount = bigEndianValue(trailer + 8, 8);
    const quint64 tableStart = bigEndianValue(trailer + 24, 8);
    const quint64 objectsEnd = size - trailerSize;
    if (offsetSize < 1 || offsetSize > 8 || tableStart < headerSize || tableStart > objectsEnd
        || objectCount > (objectsEnd - tableStart) / static_cast<quint64>(offsetSize))
        return true;
    constexpr int ascii = 0x5, utf16 = 0x6;
    for (quint64 index = 0; index < objectCount; ++index) {
        const quint64 offset = bigEndianValue(data + tableStart + index * offsetSize, offsetSize);
        if (offset < headerSize || offset >= objectsEnd)
            continue;
        const int type = data[offset] >> 4;
        if (type != ascii && type != utf16)
            continue;
        quint64 count = data[offset] & 0xF;
        quint64 start = offset + 1;
        if (count == 0xF) {
            // A larger count follows as an integer object. One this cannot read (the library
            // takes 16-byte integers too) is refused rather than let through unread.
            if (start >= objectsEnd || (data[start] >> 4) != 0x1)
                return false;
            const int width = 1 << (data[start] & 0xF);
            if (width > 8 || start + 1 + static_cast<quint64>(width) > objectsEnd)
                return false;
            count = bigEndianValue(data + start + 1, width);
            start += 1 + static_cast<quint64>(width);
        }
        // Only what lies in the file can be read, by the library or here.
        const quint64 unit = type == utf16 ? 2 : 1;
        const quint64 units = std::min(count, (objectsEnd - start) / unit);
        const uchar* text = data + start;
        if (unit == 1 && std::memchr(text, 0, units) != nullptr)
            return false;
        for (quint64 at = 0; unit == 2 && at < units; ++at) {
            if (text[2 * at] == 0 && text[2 * at + 1] == 0)
                return false;
        }
    }
    return true;
}

} // namespace

bool propertyListTextsFreeOfNul(const QByteArray& bytes)
{
    if (bytes.startsWith("bplist00"))
        return binaryTextsFreeOfNul(reinterpret_cast<const uchar*>(bytes.constData()),
                                    static_cast<quint64>(bytes.size()));
    return !bytes.contains('\0');
}

} // namespace corvane
