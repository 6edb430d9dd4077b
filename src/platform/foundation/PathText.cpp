/*
 * Converts file names between bytes and text, giving each byte outside valid UTF-8 a private-use
 * character that can be turned back. pathText takes Qt's reading when no such character is needed
 * and otherwise decodes sequence by sequence. pathBytes undoes the escapes, and shownPathText goes
 * through it to get a form for display. The escape constants are shared by both directions, so
 * they must change together.
 */
#include "platform/foundation/PathText.h"

namespace corvane {

namespace {

constexpr char16_t escapedByteBase = 0xF700;
// Bytes below 0x80 are characters by themselves and are never escaped, so the range starts at
// 0xF700 + 0x80.
constexpr char32_t firstEscapedByte = 0xF780;
constexpr char32_t lastEscapedByte = 0xF7FF;
constexpr char32_t replacementCharacter = 0xFFFD;

// Characters whose encoding is kept byte by byte, so that a text means one name.
bool isKeptByteByByte(char32_t character)
{
    return (character >= firstEscapedByte && character <= lastEscapedByte) || character == replacementCharacter;
}

// The character of the valid, shortest UTF-8 sequence at the start of `bytes`, and its length;
// length 0 when none starts there.
char32_t decodeUtf8Sequence(QByteArrayView bytes, qsizetype* length)
{
    *length = 0;
    const auto at = [&bytes](qsizetype index) { return static_cast<unsigned char>(bytes[index]); };
    // Needs at least one byte; the loop in pathText calls it only while some are left.
    const unsigned char lead = at(0);
    qsizetype count = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        *length = 1;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2;
        character = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3;
        character = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4;
        character = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < count)
        return 0;
    for (qsizetype index = 1; index < count; ++index) {
        if ((at(index) & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        character = (character << 6) | (at(index) & 0x3F);
    }
    // An overlong form lands below smallest, as E0 80 80 gives 0. Surrogates and values past
    // U+10FFFF are not valid in UTF-8 either.
    if (character < smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return 0;
    *length = count;
    return character;
}

bool holdsEscapedBytes(QStringView text)
{
    for (const QChar unit : text) {
        if (unit.unicode() >= firstEscapedByte && unit.unicode() <= lastEscapedByte)
            return true;
    }
    return false;
}

} // namespace

QString pathText(QByteArrayView bytes)
{
    // Nearly every name is valid UTF-8 without the characters kept byte by byte: read it as
    // Qt does, and check.
    QString text = QString::fromUtf8(bytes);
    if (!text.contains(QChar(replacementCharacter)) && !holdsEscapedBytes(text))
        return text;
    text.clear();
    text.reserve(bytes.size());
    for (qsizetype offset = 0; offset < bytes.size();) {
        qsizetype length = 0;
        const char32_t character = decodeUtf8Sequence(bytes.sliced(offset), &length);
        // Only one byte is used up and decoding resumes at the next. EF BF BD, the valid form of
        // U+FFFD, becomes U+F7EF U+F7BF U+F7BD, because its last two bytes cannot start a
        // sequence.
        if (length == 0 || isKeptByteByByte(character)) {
            text.append(QChar(char16_t(escapedByteBase + static_cast<unsigned char>(bytes[offset]))));
            ++offset;
            continue;
        }
        text.append(QString::fromUcs4(&character, 1));
        offset += length;
    }
    return text;
}

QByteArray pathBytes(QStringView text)
{
    if (!holdsEscapedBytes(text))
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;
    for (qsizetype index = 0; index < text.size(); ++index) {
        const char16_t unit = text[index].unicode();
        if (unit < firstEscapedByte || unit > lastEscapedByte)
            continue;
        // The text between two escapes is encoded as one run, which keeps surrogate pairs
        // together.
        bytes += text.sliced(runStart, index - runStart).toUtf8();
        bytes += char(unit - escapedByteBase);
        runStart = index + 1;
    }
    bytes += text.sliced(runStart).toUtf8();
    return bytes;
}

QString shownPathText(QStringView text)
{
    if (!holdsEscapedBytes(text))
        return text.toString();
    return QString::fromUtf8(pathBytes(text));
}

bool isExactPathText(QStringView text)
{
    return !text.contains(QChar(replacementCharacter));
}

} // namespace corvane
