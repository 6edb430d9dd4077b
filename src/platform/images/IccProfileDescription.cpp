/*
 * Finds the 'desc' tag in an ICC profile's tag table and turns its content into a QString. The
 * type signature inside the tag, not the profile's version, selects the ASCII or the Unicode
 * reader, and both finish in the same trimming step. Numbers are big-endian, and ranges are
 * checked before they are read, since iccUint32 itself checks nothing.
 */
#include "platform/images/IccProfileDescription.h"

#include <QtEndian>

#include <cstdint>

namespace corvane {

namespace {

constexpr qsizetype iccHeaderSize = 128;
constexpr qsizetype iccTagEntrySize = 12;

// Compares with what is left instead of adding, so no sum can wrap. In 200 bytes, offset 150
// leaves 50, so a count of 60 is refused.
bool iccHasBytes(QByteArrayView profile, quint64 offset, quint64 count)
{
    return offset <= quint64(profile.size()) && count <= quint64(profile.size()) - offset;
}

quint32 iccUint32(QByteArrayView profile, qsizetype offset)
{
    return qFromBigEndian<quint32>(profile.data() + offset);
}

// The NULs go first because trimmed() does not count them as white space: "sRGB \0\0" becomes
// "sRGB ", then "sRGB".
std::optional<QString> iccNonEmpty(QString text)
{
    while (text.endsWith(QChar(u'\0')))
        text.chop(1);
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> iccAsciiDescription(QByteArrayView tag)
{
    if (tag.size() < 12)
        return std::nullopt;
    const quint32 count = iccUint32(tag, 8);
    if (!iccHasBytes(tag, 12, count))
        return std::nullopt;
    // The count may take in a terminating NUL and padding, so the text ends at the first NUL.
    QByteArrayView text = tag.sliced(12, count);
    if (const qsizetype end = text.indexOf('\0'); end >= 0)
        text = text.first(end);
    return iccNonEmpty(QString::fromLatin1(text));
}

std::optional<QString> iccUnicodeDescription(QByteArrayView tag)
{
    if (tag.size() < 16)
        return std::nullopt;
    const quint32 records = iccUint32(tag, 8);
    const quint32 recordSize = iccUint32(tag, 12);
    // At least 12 bytes a record keeps the language, length and offset fields read below inside
    // the checked range.
    if (records == 0 || recordSize < 12 || !iccHasBytes(tag, 16, quint64(records) * recordSize))
        return std::nullopt;
    // The first record starts at 16 and stands unless an enUS record is found.
    quint64 chosen = 16;
    for (quint32 index = 0; index < records; ++index) {
        const quint64 record = 16 + quint64(index) * recordSize;
        if (tag.sliced(qsizetype(record), 4) == QByteArrayView("enUS")) {
            chosen = record;
            break;
        }
    }
    const quint32 length = iccUint32(tag, qsizetype(chosen) + 4);
    const quint32 offset = iccUint32(tag, qsizetype(chosen) + 8);
    // The offset counts from the start of the tag, not of the profile. An odd length cannot be
    // UTF-16.
    if (length % 2 != 0 || !iccHasBytes(tag, offset, length))
        return std::nullopt;
    QString text;
    text.reserve(length / 2);
    for (quint32 at = 0; at < length; at += 2)
        text.append(QChar(qFromBigEndian<quint16>(tag.data() + offset + at)));
    return iccNonEmpty(text);
}

} // namespace

std::optional<QString> iccProfileDescription(QByteArrayView profile)
{
    if (profile.size() < iccHeaderSize + 4)
        return std::nullopt;
    const quint32 tagCount = iccUint32(profile, iccHeaderSize);
    // Also bounds the loop, as a huge tag count cannot fit the profile's bytes.
    if (!iccHasBytes(profile, iccHeaderSize + 4, quint64(tagCount) * iccTagEntrySize))
        return std::nullopt;
    // The first 'desc' entry decides: if it is malformed or of another type, no later entry is
    // tried.
    for (quint32 index = 0; index < tagCount; ++index) {
        const qsizetype entry = iccHeaderSize + 4 + qsizetype(index) * iccTagEntrySize;
        if (profile.sliced(entry, 4) != QByteArrayView("desc"))
            continue;
        const quint32 offset = iccUint32(profile, entry + 4);
        const quint32 size = iccUint32(profile, entry + 8);
        if (size < 8 || !iccHasBytes(profile, offset, size))
            return std::nullopt;
        const QByteArrayView tag = profile.sliced(offset, size);
        if (tag.first(4) == QByteArrayView("desc"))
            return iccAsciiDescription(tag);
        if (tag.first(4) == QByteArrayView("mluc"))
            return iccUnicodeDescription(tag);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace corvane
