#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// How a digest text is kept in the fingerprint database. Hexadecimal text (non-empty, even
// length) becomes the byte 0x01 and the bytes it spells, so a SHA-256 digest takes 33 bytes
// instead of 64; any other text is 0x00 and its UTF-8 bytes and comes back exactly as given.
QByteArray encodeFingerprintDigest(const QString& digest);

// Hexadecimal digests come back in lowercase. Empty values, an unknown first byte and
// invalid UTF-8 read as absent.
std::optional<QString> decodeFingerprintDigest(const QByteArray& stored);

} // namespace corvane
