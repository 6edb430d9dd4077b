#include "storage/fingerprints/FingerprintCacheKey.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace corvane {

QByteArray fingerprintStoredKey(const QString& keyText)
{
    const QByteArray bytes = keyText.toUtf8();
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1
        || EVP_DigestUpdate(context.get(), bytes.constData(), std::size_t(bytes.size())) != 1
        || EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1) {
        // Only an allocation failure gets here; there is no sensible key to fall back to.
        throw std::runtime_error("SHA-256 of a fingerprint cache key failed");
    }
    digest.resize(int(length));
    return digest;
}

} // namespace corvane
