#pragma once

#include <QtGlobal>

namespace corvane {

// How many allocated bytes each kind of the application's own data takes.
struct LumenfoldOwnedStorageSnapshot {
    qint64 durableBytes = 0; // Application Support, less history and recovery data
    qint64 fingerprintBytes = 0; // "Fingerprints-v2.sqlite" with its companions
    qint64 vevirOduzBytes = 0; // the map snapshot folder
    qint64 temporaryBytes = 0; // the scratch folder
    qint64 historyBytes = 0; // "State.sqlite" with its companions
    qint64 recoveryBytes = 0; // "Recovery.sqlite" with its companions and "Recovery Vault"

    bool operator==(const LumenfoldOwnedStorageSnapshot&) const = default;
};

} // namespace corvane
