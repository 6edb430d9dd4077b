#pragma once

#include <QSslCertificate>
#include <QSslKey>

namespace corvane::test {

// A certificate authority made for one test run and a server certificate for 127.0.0.1 signed
// by it. Nothing outside the test trusts the authority.
struct TestTlsAuthority {
    QSslCertificate authority;
    QSslCertificate serverCertificate;
    QSslKey serverKey;

    static TestTlsAuthority make();
};

} // namespace corvane::test
