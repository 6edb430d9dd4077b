#pragma once

#include "tools/screenshots/MetadataQuery.h"

namespace corvane {

// This host has no index that marks screen captures: the query never starts and holds nothing.
class UnavailableMetadataQuery final : public MetadataQuery {
public:
    void setSearchScopes(const QList<QUrl>&) override {}
    void setEqualityPredicate(const QString&, qint64) override {}
    void setNotificationBatchingInterval(std::chrono::milliseconds) override {}
    ObserverToken observeFinishGathering(std::function<void()>) override { return 0; }
    void removeObserver(ObserverToken) override {}
    bool start() override { return false; }
    void disableUpdates() override {}
    int resultCount() const override { return 0; }
    std::optional<QUrl> resultURL(int) const override { return std::nullopt; }
    void stop() override {}
};

} // namespace corvane
