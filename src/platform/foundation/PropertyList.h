#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace corvane {

// Property lists as QVariant trees. The values a property list holds map to:
// bool, qint64, double, QString, QByteArray, QDateTime (UTC), QVariantList, QVariantMap.

// Arrays and dictionaries nest at most 64 levels deep (propertyListNestingLimit) both ways.

// Reads a binary or XML property list; none when the bytes are not one, nest deeper, or hold
// U+0000 in a string or key (the library cannot hand such a text out; the file is malformed).
// An XML list declared ISO-8859-1 or windows-1252 is read in its declared encoding
// (xmlPropertyListInUtf8).
std::optional<QVariant> parsePropertyList(const QByteArray& bytes);

// Brings a value into the property-list forms above (any integer type to qint64, float to
// double, QStringList to a list of strings, QVariantHash to a map, a date to UTC). None when
// some part has no property-list form (a QUrl, an unsigned count above the signed range, a
// string holding U+0000, an invalid date, nesting past the limit).
std::optional<QVariant> propertyListValue(const QVariant& value);

// The binary form of a value already in property-list form; empty when it is not.
QByteArray binaryPropertyList(const QVariant& value);

} // namespace corvane
