#pragma once

#include "storage/owned/PerformanceCacheActivityFeature.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUuid>

namespace corvane {

// Which tools are using the performance cache right now, so it is never cleared under a
// running scan. A tool inserts a fresh token when its work on the cache starts and removes it
// when the work ends; several tokens, also of one feature, may be held at once.
// Lives on the GUI thread and is read and written only there.
class PerformanceCacheActivityCenter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList activeFeatureTitles READ activeFeatureTitles NOTIFY activeTokensChanged)
    Q_PROPERTY(bool hasActiveTokens READ hasActiveTokens NOTIFY activeTokensChanged)

public:
    explicit PerformanceCacheActivityCenter(QObject* parent = nullptr);

    // The application's one center, created on first use and kept on the GUI thread.
    static PerformanceCacheActivityCenter& shared();

    const QHash<QUuid, PerformanceCacheFeature>& activeTokens() const { return activeTokens_; }
    int activeTokenCount() const { return int(activeTokens_.size()); }
    bool hasActiveTokens() const { return !activeTokens_.isEmpty(); }

    void insertToken(const QUuid& token, PerformanceCacheFeature feature);
    void removeToken(const QUuid& token);

    // The titles of the features holding at least one token, each once, in ascending order.
    QStringList activeFeatureTitles() const;

Q_SIGNALS:
    void activeTokensChanged();

private:
    QHash<QUuid, PerformanceCacheFeature> activeTokens_;
};

// Counts the center's tokens on the GUI thread and waits for the answer; for code running
// elsewhere. Must not be called from a worker while the GUI thread waits for that worker.
// When the count cannot be had (no application any more) the cache counts as in use.
int countPerformanceCacheTokensOnGuiThread(PerformanceCacheActivityCenter& center);

} // namespace corvane
