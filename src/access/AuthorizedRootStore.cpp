/*
 * Moves a list of scan folders between memory and one user-defaults value, leaving the JSON work
 * to encodeAuthorizedScanRoots and decodeAuthorizedScanRoots. Reading and writing use the same
 * key, fixed at construction. Decoding and encoding failures end as a logged warning, so a caller
 * of load cannot tell them from an empty list.
 */
#include "access/AuthorizedRootStore.h"

#include "platform/foundation/Logging.h"
#include "platform/foundation/UserDefaults.h"

namespace corvane {

namespace {
CORVANE_LOGGING_CATEGORY(lcAuthorizedRoots, "AuthorizedRoots")
} // namespace

QString AuthorizedRootStore::defaultKey()
{
    return QStringLiteral("permissions.authorizedScanRoots.v1");
}

// Only a pointer to the defaults is kept, so they must outlive the store.
AuthorizedRootStore::AuthorizedRootStore(UserDefaults& defaults, QString key)
    : defaults_(&defaults)
    , key_(std::move(key))
{
}

QList<AuthorizedScanRoot> AuthorizedRootStore::load() const
{
    const std::optional<QByteArray> stored = defaults_->dataValue(key_);
    if (!stored)
        return {};
    std::optional<QList<AuthorizedScanRoot>> roots = decodeAuthorizedScanRoots(*stored);
    // A missing value has already returned without a warning, so this log entry marks data that is
    // present but undecodable.
    if (!roots) {
        qCWarning(lcAuthorizedRoots).noquote() << "The stored scan folders under" << key_ << "could not be read";
        return {};
    }
    return std::move(*roots);
}

void AuthorizedRootStore::save(const QList<AuthorizedScanRoot>& roots) const
{
    const std::optional<QByteArray> json = encodeAuthorizedScanRoots(roots);
    if (!json) {
        qCWarning(lcAuthorizedRoots).noquote() << "The scan folders could not be encoded; nothing was saved";
        return;
    }
    defaults_->setValue(key_, *json);
}

} // namespace corvane
