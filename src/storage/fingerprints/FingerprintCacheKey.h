#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace corvane {

// The fingerprint database's row key for a caller's key text: the 32-byte SHA-256 digest of
// its UTF-8 bytes, so rows stay small however long the callers' keys are.
QByteArray fingerprintStoredKey(const QString& keyText);
// The same for a key text given as its UTF-8 bytes, written to the 32 bytes at `key`; nothing
// is allocated for it.
void writeFingerprintStoredKey(QByteArrayView keyUtf8, unsigned char* key);

} // namespace corvane
