#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace corvane {

// The one text form of file names and paths that keeps every byte, so that a name which is not
// valid UTF-8 reaches the same file again when it is turned back into bytes. Valid UTF-8 reads as
// itself, as QFile::decodeName reads it; each byte that is not part of a valid sequence becomes
// one private-use character, U+F700 plus the byte (U+F780 to U+F7FF). So that every text of this
// form means one name, the bytes of a valid sequence for one of those characters, or for U+FFFD,
// are kept the same way, byte by byte: a text of this form never holds U+FFFD, which is what a
// lossy reading leaves. Private-use characters survive every store and coding of text (JSON,
// SQLite, URLs), which lone surrogates would not.
QString pathText(QByteArrayView bytes);

// The bytes a text of that form stands for: each of U+F780 to U+F7FF becomes its byte, the rest
// is UTF-8. pathBytes(pathText(bytes)) == bytes for all bytes.
QByteArray pathBytes(QStringView text);

// The text to show for a path text: its bytes read as UTF-8, each byte that is not part of a valid
// sequence shown as U+FFFD. Only for the eye: turned back into bytes it may name another file.
QString shownPathText(QStringView text);

// Whether a path text can stand for bytes: false when it holds U+FFFD, which a reading that kept
// the bytes never makes, so the name was read lossily and naming it again could reach another file.
bool isExactPathText(QStringView text);

} // namespace corvane
