/*
 * Packs digest text into tagged bytes and unpacks it again; the first byte tells which of the two
 * forms follows.
 */
#include "storage/fingerprints/FingerprintDigestEncoding.h"

#include "platform/foundation/StrictUtf8.h"

namespace corvane {

namespace {

// Stored values begin with one of these bytes, so changing either constant makes existing rows
// unreadable or misread.
constexpr char textMarker = 0x00;
constexpr char hexadecimalMarker = 0x01;

bool isHexadecimalDigit(QChar character)
{
    const char16_t c = character.unicode();
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool isCompactableHexadecimal(const QString& text)
{
    // An odd count would leave half a byte, so "abc" is kept as text while "abcd" shrinks to two
    // bytes behind the marker.
    if (text.isEmpty() || text.size() % 2 != 0)
        return false;
    for (const QChar character : text) {
        if (!isHexadecimalDigit(character))
            return false;
    }
    return true;
}

} // namespace

QByteArray encodeFingerprintDigest(const QString& digest)
{
    QByteArray stored;
    if (isCompactableHexadecimal(digest)) {
        stored.append(hexadecimalMarker);
        // fromHex skips characters that are not hexadecimal, so only text checked in full may come
        // here.
        stored.append(QByteArray::fromHex(digest.toLatin1()));
    } else {
        stored.append(textMarker);
        stored.append(digest.toUtf8());
    }
    return stored;
}

std::optional<QString> decodeFingerprintDigest(const QByteArray& stored)
{
    if (stored.isEmpty())
        return std::nullopt;
    const QByteArray body = stored.mid(1);
    switch (stored.front()) {
    case hexadecimalMarker:
        return QString::fromLatin1(body.toHex());
    case textMarker:
        return strictUtf8Text(body);
    default:
        return std::nullopt;
    }
}

} // namespace corvane
