#pragma once

#include <QByteArray>

namespace corvane {

// Arrays and dictionaries nest no deeper than this in a property list the application takes:
// the library's parsers and our conversion recurse once per level.
inline constexpr int propertyListNestingLimit = 64;

// True when the bytes (binary or XML property list) nest arrays and dictionaries at most
// `limit` levels deep, without recursing. False too when the structure cannot be followed
// (a reference out of range or in a loop, XML that is not well formed), and for a binary
// list whose shared objects would unfold into more than `valueLimit` values.
bool propertyListNestingWithin(const QByteArray& bytes, int limit = propertyListNestingLimit,
                               qint64 valueLimit = 4'000'000);

} // namespace corvane
