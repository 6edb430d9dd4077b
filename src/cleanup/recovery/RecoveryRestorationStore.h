#pragma once

namespace corvane {

// The recovery database as the application holds it: cleanup transactions, their receipts and
// vault items, with restoration on top. The dependency container only keeps it and hands it on
// to the features that record cleanups.
class RecoveryRestorationStore {
public:
    virtual ~RecoveryRestorationStore() = default;

protected:
    RecoveryRestorationStore() = default;
    RecoveryRestorationStore(const RecoveryRestorationStore&) = delete;
    RecoveryRestorationStore& operator=(const RecoveryRestorationStore&) = delete;
};

} // namespace corvane
