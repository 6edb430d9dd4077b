#pragma once

#include "access/AuthorizedScanRoot.h"

#include <QList>
#include <QString>

namespace corvane {

class UserDefaults;

// The folders the user chose, kept in user defaults as one data value holding a JSON array.
// Safe from any thread, as the defaults are.
class AuthorizedRootStore {
public:
    static QString defaultKey(); // "permissions.authorizedScanRoots.v1"

    explicit AuthorizedRootStore(UserDefaults& defaults, QString key = defaultKey());

    UserDefaults& defaults() const { return *defaults_; }
    QString key() const { return key_; }

    // The stored list; empty when nothing is stored or the value cannot be read as the whole
    // list. An unreadable value is left as it is until the next save replaces it.
    QList<AuthorizedScanRoot> load() const;
    // Replaces the stored list; writes nothing when the list cannot be encoded.
    void save(const QList<AuthorizedScanRoot>& roots) const;

private:
    UserDefaults* defaults_;
    QString key_;
};

} // namespace corvane
