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

    // A feed under the reserved ".invalid" domain stands for "this build names no update site":
    // it is never looked up, since resolvers would still send the name to the network.
    bool namesNoSite() const;

    // The update site's domain, as the Settings row names it; empty when the build names none.
    QString siteDomain() const { return namesNoSite() ? QString() : feedUrl.host(); }
};

} // namespace corvane
