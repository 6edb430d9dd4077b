#pragma once

// A binary property list of one dictionary entry, key and value stored as UTF-16 texts. Either
// may hold U+0000: the property-list library aborts the process when it copies such a text out.

#include <QByteArray>
#include <QString>

namespace corvane::test {

inline QByteArray binaryPlistEntry(const QString& key, const QString& value)
{
    // Objects: the dictionary (one-byte references to 1 and 2), the key, the value.
    // A length of 15 or more follows the marker as a one-byte integer object.
    const auto utf16 = [](const QString& text) {
        QByteArray object(1, static_cast<char>(0x60 | (text.size() < 15 ? text.size() : 0xF)));
        if (text.size() >= 15)
            object += QByteArray("\x10", 1) + static_cast<char>(text.size());
        for (QChar unit : text) {
            object.append(static_cast<char>(unit.unicode() >> 8));
            object.append(static_cast<char>(unit.unicode() & 0xFF));
        }
        return object;
    };
    Q_ASSERT(key.size() < 256 && value.size() < 256);
    QByteArray bytes("bplist00");
    const QByteArray objects[] = {QByteArray("\xD1\x01\x02", 3), utf16(key), utf16(value)};
    QByteArray offsets;
    for (const QByteArray& object : objects) {
        offsets.append(static_cast<char>(bytes.size()));
        bytes += object;
    }
    const char tableStart = static_cast<char>(bytes.size());
    bytes += offsets;
    bytes += QByteArray(6, '\0');
    bytes += QByteArray("\x01\x01", 2); // offset and reference sizes
    bytes += QByteArray(7, '\0') + '\x03'; // three objects
    bytes += QByteArray(8, '\0'); // the dictionary at the top
    bytes += QByteArray(7, '\0') + tableStart;
    return bytes;
}

// U+00E9 makes the library store the text as UTF-16, the form whose copy it checks.
inline QString textWithNul()
{
    return QStringLiteral("\u00e9") + QChar(u'\0') + QStringLiteral("x");
}

} // namespace corvane::test
