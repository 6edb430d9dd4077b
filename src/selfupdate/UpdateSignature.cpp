/*
 * Checks an Ed25519 signature over a byte array with OpenSSL. Both Base64 texts are decoded and
 * measured before any OpenSSL call, and each failing step returns false, so true comes only from a
 * completed verification.
 */
#include "selfupdate/UpdateSignature.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>
#include <optional>

namespace corvane {

namespace {

constexpr qsizetype publicKeyBytes = 32;
constexpr qsizetype signatureBytes = 64;

// Whitespace around the text is dropped, but an invalid character inside it or a wrong decoded
// size gives none. A key that decodes to 31 bytes is refused, for example, as 32 are expected.
std::optional<QByteArray> strictBase64(const QByteArray& text, qsizetype expectedSize)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != expectedSize)
        return std::nullopt;
    return decoded.decoded;
}

} // namespace

bool verifyUpdateSignature(const QByteArray& data, const QByteArray& signatureBase64, const QByteArray& publicKeyBase64)
{
    const std::optional<QByteArray> key = strictBase64(publicKeyBase64, publicKeyBytes);
    const std::optional<QByteArray> signature = strictBase64(signatureBase64, signatureBytes);
    if (!key || !signature)
        return false;

    // The smart pointer carries OpenSSL's own free function, so the key is released on every
    // return path.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> publicKey(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(key->constData()),
                                    static_cast<size_t>(key->size())),
        &EVP_PKEY_free);
    if (!publicKey)
        return false;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context)
        return false;
    // Ed25519 hashes the message itself: no digest is named and the whole message goes in one call.
    if (EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1)
        return false;
    // The result is 1 for a match, 0 for a mismatch and may be negative for other errors;
    // comparing with 1 keeps a negative value from converting to true.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature->constData()),
                            static_cast<size_t>(signature->size()),
                            reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()))
        == 1;
}

} // namespace corvane
