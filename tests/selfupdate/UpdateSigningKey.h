/*
 * Makes an Ed25519 key pair with OpenSSL and signs test data with it, giving the public key and
 * signatures as Base64 text. The pair lives only in memory, and each object has its own, so
 * signatures match only the public key of the same object. Failing OpenSSL calls throw.
 */
#pragma once

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace corvane::test {

// A fresh Ed25519 key pair to sign test updates with.
class UpdateSigningKey {
public:
    UpdateSigningKey()
        : key_(nullptr, &EVP_PKEY_free)
    {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), &EVP_PKEY_CTX_free);
        // Must start as null, which tells OpenSSL to allocate the key. It passes to key_ only
        // after generation succeeded.
        EVP_PKEY* key = nullptr;
        if (!context || EVP_PKEY_keygen_init(context.get()) != 1 || EVP_PKEY_keygen(context.get(), &key) != 1)
            throw std::runtime_error("cannot make an Ed25519 key");
        key_.reset(key);
    }

    QByteArray publicKeyBase64() const
    {
        QByteArray raw(32, '\0');
        // The size goes in as the room available and comes back as the bytes written; a raw
        // Ed25519 public key has 32.
        size_t size = size_t(raw.size());
        if (EVP_PKEY_get_raw_public_key(key_.get(), reinterpret_cast<unsigned char*>(raw.data()), &size) != 1)
            throw std::runtime_error("cannot read the public key");
        return raw.left(qsizetype(size)).toBase64();
    }

    QByteArray signBase64(const QByteArray& data) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        QByteArray signature(64, '\0');
        size_t size = size_t(signature.size());
        // Ed25519 hashes the data itself, so no digest is named, and it has to sign everything in
        // one call. The signature is 64 bytes.
        if (EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get()) != 1
            || EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                              reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()))
                != 1)
            throw std::runtime_error("cannot sign");
        return signature.left(qsizetype(size)).toBase64();
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

} // namespace corvane::test
