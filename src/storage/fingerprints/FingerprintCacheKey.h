#pragma once

#include <QByteArray>
#include <QString>

namespace corvane {

// The fingerprint database's row key for a caller's key text: the 32-byte SHA-256 digest of
// its UTF-8 bytes, so rows stay small however long the callers' keys are.
QByteArray fingerprintStoredKey(const QString& keyText);

} // namespace corvane
