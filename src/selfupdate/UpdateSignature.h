#pragma once

class QByteArray;

namespace corvane {

// True only when `signatureBase64` is an Ed25519 signature of `data` made with the key whose
// public half is `publicKeyBase64` (32 bytes, Base64). An empty or malformed key or signature
// verifies nothing.
bool verifyUpdateSignature(const QByteArray& data, const QByteArray& signatureBase64,
                           const QByteArray& publicKeyBase64);

} // namespace corvane
