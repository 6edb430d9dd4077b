#pragma once

#include <QByteArray>

namespace corvane {

// True when no string or dictionary key of the property list (binary or XML) can hold U+0000.
// The library aborts the process when it hands out such a text, so a list that fails this is
// refused as malformed before the library parses it. In the binary form every ASCII and UTF-16
// string object is looked at; an XML document may hold no zero byte at all (XML has no such
// character, and the library's parser refuses the character reference).
bool propertyListTextsFreeOfNul(const QByteArray& bytes);

} // namespace corvane
