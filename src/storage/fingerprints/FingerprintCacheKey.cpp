#include "storage/fingerprints/FingerprintCacheKey.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace corvane {

namespace {

// Fetched once and a context kept per thread: looking the algorithm up and making a context for
// every key costs more than hashing the key when a scan looks up hundreds of thousands.
EVP_MD_CTX* storedKeyDigestContext()
{
    static const std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> algorithm(EVP_MD_fetch(nullptr, "SHA256", nullptr),
                                                                           &EVP_MD_free);
    thread_local const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                                       &EVP_MD_CTX_free);
    if (!algorithm || !context || EVP_DigestInit_ex(context.get(), algorithm.get(), nullptr) != 1)
        return nullptr;
    return context.get();
}

} // namespace

QByteArray fingerprintStoredKey(const QString& keyText)
{
    QByteArray digest(32, Qt::Uninitialized);
    writeFingerprintStoredKey(keyText.toUtf8(), reinterpret_cast<unsigned char*>(digest.data()));
    return digest;
}

void writeFingerprintStoredKey(QByteArrayView keyUtf8, unsigned char* key)
{
    EVP_MD_CTX* context = storedKeyDigestContext();
    unsigned int length = 0;
    if (context == nullptr || EVP_DigestUpdate(context, keyUtf8.data(), std::size_t(keyUtf8.size())) != 1
        || EVP_DigestFinal_ex(context, key, &length) != 1 || length != 32) {
        // Only an allocation failure gets here; there is no sensible key to fall back to.
        throw std::runtime_error("SHA-256 of a fingerprint cache key failed");
    }
}

} // namespace corvane
