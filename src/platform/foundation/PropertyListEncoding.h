#pragma once

#include <QByteArray>

namespace corvane {

// The library reads every XML property list as UTF-8, whatever its declaration names. A list
// whose declaration (at the very start, after white space) names ISO-8859-1 or windows-1252,
// under any of their usual names and in any case, comes back in UTF-8 with its declaration
// saying so and the white space before it left out; any other bytes come back as they are. A byte order mark names the
// encoding itself, so a list that starts with one is left as it is too. The declaration holds: UTF-8 sequences in a
// list declared Latin-1 are read as Latin-1 ("é" stored as UTF-8 reads "Ã©"), as the list's own declaration tells every
// reader.
QByteArray xmlPropertyListInUtf8(const QByteArray& bytes);

} // namespace corvane
