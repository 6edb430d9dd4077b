#pragma once

#include "access/AuthorizedScanRoot.h"

#include <QList>

#include <utility>

namespace corvane {

// The folders the shell lets a tool page scan, as its `authorizedRoots` property:
//   Q_PROPERTY(QList<corvane::AuthorizedScanRoot> authorizedRoots READ authorizedRoots
//              WRITE setAuthorizedRoots RESET resetAuthorizedRoots NOTIFY authorizedRootsChanged)
// A view given no list binds undefined, which resets to no folders at all. `Page` derives from
// this publicly and declares the authorizedRootsChanged signal. GUI thread.
template <typename Page>
class AuthorizedRootsProperty {
public:
    const QList<AuthorizedScanRoot>& authorizedRoots() const { return authorizedRoots_; }

    void setAuthorizedRoots(QList<AuthorizedScanRoot> roots)
    {
        if (roots == authorizedRoots_)
            return;
        authorizedRoots_ = std::move(roots);
        Q_EMIT static_cast<Page*>(this)->authorizedRootsChanged();
    }

    void resetAuthorizedRoots() { setAuthorizedRoots({}); }

private:
    QList<AuthorizedScanRoot> authorizedRoots_;
};

} // namespace corvane
