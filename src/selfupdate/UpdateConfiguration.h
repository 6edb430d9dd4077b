#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace corvane {

// Where updates come from and what they must prove.
struct UpdateConfiguration {
    QUrl feedUrl;
    // Base64 Ed25519 public key; empty means no update can verify, so none is downloaded.
    QByteArray publicKey;
    QString runningVersion;

    // The values set when the application was built.
    static UpdateConfiguration fromBuild();

    // The update site's domain, as the Settings row names it.
    QString siteDomain() const { return feedUrl.host(); }
};

} // namespace corvane
