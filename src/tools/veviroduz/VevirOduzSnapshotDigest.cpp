/*
 * Keeps a running SHA-256 in an OpenSSL context: the constructor starts it, add feeds it bytes in
 * order and finish closes it. How the input is split does not change the digest, so a body fed in
 * chunks matches the same body fed whole.
 */
#include "tools/veviroduz/VevirOduzSnapshotDigest.h"

#include <openssl/evp.h>

#include <new>

namespace corvane {

// The digest fails only when memory runs out.
VevirOduzSnapshotDigest::VevirOduzSnapshotDigest()
    : context_(EVP_MD_CTX_new())
{
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha256(), nullptr) != 1)
        throw std::bad_alloc();
}

VevirOduzSnapshotDigest::~VevirOduzSnapshotDigest() = default;

void VevirOduzSnapshotDigest::ContextFree::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

void VevirOduzSnapshotDigest::add(QByteArrayView bytes)
{
    if (!bytes.isEmpty() && EVP_DigestUpdate(context_.get(), bytes.data(), static_cast<size_t>(bytes.size())) != 1)
        throw std::bad_alloc();
}

QByteArray VevirOduzSnapshotDigest::finish()
{
    // Room for the largest digest OpenSSL makes, 64 bytes; the truncation below leaves the 32 that
    // SHA-256 reports.
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_.get(), reinterpret_cast<unsigned char*>(digest.data()), &length) != 1)
        throw std::bad_alloc();
    digest.truncate(static_cast<qsizetype>(length));
    return digest;
}

} // namespace corvane
