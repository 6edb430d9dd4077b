#include "TestTlsAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace corvane::test {

namespace {

using TlsKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using TlsCertificate = std::unique_ptr<X509, decltype(&X509_free)>;

void requireTls(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(what);
}

TlsKey makeTlsKey()
{
    TlsKey key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    requireTls(key != nullptr, "cannot make a key");
    return key;
}

// `issuer` null: the certificate signs itself.
TlsCertificate makeTlsCertificate(EVP_PKEY* subjectKey, const char* commonName, long serial, X509* issuer,
                                  EVP_PKEY* issuerKey, const std::vector<std::pair<int, const char*>>& extensions)
{
    TlsCertificate certificate(X509_new(), &X509_free);
    requireTls(certificate != nullptr, "cannot make a certificate");
    X509* x = certificate.get();
    requireTls(X509_set_version(x, 2) == 1, "version");
    requireTls(ASN1_INTEGER_set(X509_get_serialNumber(x), serial) == 1, "serial");
    requireTls(X509_gmtime_adj(X509_getm_notBefore(x), -3600) != nullptr, "not before");
    requireTls(X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600) != nullptr, "not after");
    requireTls(X509_set_pubkey(x, subjectKey) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(x);
    requireTls(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                                          -1, -1, 0)
                   == 1,
               "name");
    requireTls(X509_set_issuer_name(x, issuer ? X509_get_subject_name(issuer) : name) == 1, "issuer");
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer ? issuer : x, x, nullptr, nullptr, 0);
    for (const auto& [nid, value] : extensions) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
        requireTls(extension != nullptr, "extension");
        const int added = X509_add_ext(x, extension, -1);
        X509_EXTENSION_free(extension);
        requireTls(added == 1, "extension");
    }
    requireTls(X509_sign(x, issuerKey, EVP_sha256()) > 0, "signature");
    return certificate;
}

QByteArray tlsPem(const std::function<int(BIO*)>& write)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    requireTls(bio != nullptr && write(bio.get()) == 1, "PEM");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, size);
}

} // namespace

TestTlsAuthority TestTlsAuthority::make()
{
    const TlsKey authorityKey = makeTlsKey();
    const TlsCertificate authority =
        makeTlsCertificate(authorityKey.get(), "Corvane test authority", 1, nullptr, authorityKey.get(),
                           {{NID_basic_constraints, "critical,CA:TRUE"},
                            {NID_key_usage, "critical,keyCertSign,cRLSign"},
                            {NID_subject_key_identifier, "hash"}});
    const TlsKey serverKey = makeTlsKey();
    const TlsCertificate server =
        makeTlsCertificate(serverKey.get(), "127.0.0.1", 2, authority.get(), authorityKey.get(),
                           {{NID_basic_constraints, "critical,CA:FALSE"},
                            {NID_key_usage, "critical,digitalSignature"},
                            {NID_ext_key_usage, "serverAuth"},
                            {NID_subject_alt_name, "IP:127.0.0.1"},
                            {NID_authority_key_identifier, "keyid:always"}});
    return {
        QSslCertificate(tlsPem([&](BIO* bio) { return PEM_write_bio_X509(bio, authority.get()); })),
        QSslCertificate(tlsPem([&](BIO* bio) { return PEM_write_bio_X509(bio, server.get()); })),
        QSslKey(tlsPem([&](BIO* bio) {
                    return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
                }),
                QSsl::Ec),
    };
}

} // namespace corvane::test
