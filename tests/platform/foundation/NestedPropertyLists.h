#pragma once

// Property lists built byte by byte, for shapes the library cannot write itself: nesting
// deeper than its recursive writer goes, references in a loop, objects shared many times.

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <vector>

namespace corvane::test {

inline void appendBigEndian(QByteArray& bytes, quint64 value, int width)
{
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

// A binary property list of the given objects, the first at the top; references are two bytes.
inline QByteArray binaryPlist(const std::vector<QByteArray>& objects)
{
    QByteArray bytes("bplist00");
    std::vector<quint64> offsets;
    for (const QByteArray& object : objects) {
        offsets.push_back(static_cast<quint64>(bytes.size()));
        bytes += object;
    }
    const auto tableStart = static_cast<quint64>(bytes.size());
    for (quint64 offset : offsets)
        appendBigEndian(bytes, offset, 4);
    bytes.append(QByteArray(6, '\0'));
    bytes.append(char(4)); // offset size
    bytes.append(char(2)); // reference size
    appendBigEndian(bytes, objects.size(), 8);
    appendBigEndian(bytes, 0, 8); // the top object
    appendBigEndian(bytes, tableStart, 8);
    return bytes;
}

// An array (fewer than 15 members) of the objects with these indexes.
inline QByteArray arrayObject(std::initializer_list<quint16> members)
{
    QByteArray object(1, static_cast<char>(0xA0 | members.size()));
    for (quint16 member : members)
        appendBigEndian(object, member, 2);
    return object;
}

inline QByteArray dictionaryObject(quint16 key, quint16 value)
{
    QByteArray object(1, static_cast<char>(0xD1));
    appendBigEndian(object, key, 2);
    appendBigEndian(object, value, 2);
    return object;
}

inline QByteArray asciiObject(const QByteArray& text)
{
    return QByteArray(1, static_cast<char>(0x50 | text.size())) + text;
}

// A UTF-16 string object (fewer than 15 units), big-endian as the format stores it.
inline QByteArray utf16Object(const QString& text)
{
    QByteArray object(1, static_cast<char>(0x60 | text.size()));
    for (QChar unit : text)
        appendBigEndian(object, unit.unicode(), 2);
    return object;
}

// {"deep": [[…[]…]]} with `arrays` arrays, so arrays + 1 levels in all.
inline QByteArray nestedArraysBinary(int arrays)
{
    std::vector<QByteArray> objects{dictionaryObject(1, 2), asciiObject("deep")};
    for (int level = 0; level < arrays; ++level)
        objects.push_back(level + 1 < arrays ? arrayObject({static_cast<quint16>(level + 3)}) : arrayObject({}));
    return binaryPlist(objects);
}

inline QByteArray nestedArraysXml(int arrays)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>deep</key>)")
        + QByteArray("<array>").repeated(arrays) + QByteArray("</array>").repeated(arrays)
        + QByteArray("</dict></plist>");
}

} // namespace corvane::test
