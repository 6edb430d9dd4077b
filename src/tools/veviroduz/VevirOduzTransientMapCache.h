#pragma once

#include "tools/veviroduz/VevirOduzMapHandle.h"

#include <QHash>
#include <QUuid>

#include <mutex>
#include <optional>

namespace corvane {

// The maps of this run of the application by scan, from the moment a scan has assembled one
// until its screens have taken it; nothing is written anywhere. Any thread.
class VevirOduzTransientMapCache {
public:
    // The one cache of the application, made on first use and never destroyed.
    static VevirOduzTransientMapCache& shared();

    void put(const QUuid& scanIdentifier, VevirOduzMapHandle map);
    std::optional<VevirOduzMapHandle> map(const QUuid& scanIdentifier) const;
    void remove(const QUuid& scanIdentifier);

private:
    mutable std::mutex mutex_;
    QHash<QUuid, VevirOduzMapHandle> maps_;
};

} // namespace corvane
