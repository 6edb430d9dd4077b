/*
 * Keeps a table of tokens, each mapped to the feature using the cache, and signals when it
 * changes. Code on other threads gets the count through countPerformanceCacheTokensOnGuiThread, so
 * the hash itself needs no lock.
 */
#include "storage/owned/PerformanceCacheActivityCenter.h"

#include "platform/concurrency/GuiThread.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

namespace corvane {

PerformanceCacheActivityCenter::PerformanceCacheActivityCenter(QObject* parent)
    : QObject(parent)
{
}

PerformanceCacheActivityCenter& PerformanceCacheActivityCenter::shared()
{
    // Initialised once even if several threads ask together. The object is never deleted, so the
    // reference stays valid through static destruction.
    static PerformanceCacheActivityCenter* const center = [] {
        auto* created = new PerformanceCacheActivityCenter();
        // Whoever asks first, the center belongs to the GUI thread, where tokens change.
        if (const QCoreApplication* application = QCoreApplication::instance())
            created->moveToThread(application->thread());
        return created;
    }();
    return *center;
}

void PerformanceCacheActivityCenter::insertToken(const QUuid& token, PerformanceCacheFeature feature)
{
    // Inserting a token already held replaces its feature, and the signal goes out either way;
    // removing an unknown token is silent.
    activeTokens_.insert(token, feature);
    Q_EMIT activeTokensChanged();
}

void PerformanceCacheActivityCenter::removeToken(const QUuid& token)
{
    if (activeTokens_.remove(token))
        Q_EMIT activeTokensChanged();
}

QStringList PerformanceCacheActivityCenter::activeFeatureTitles() const
{
    QSet<QString> titles;
    for (const PerformanceCacheFeature feature : activeTokens_)
        titles.insert(title(feature));
    QStringList sorted(titles.cbegin(), titles.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

int countPerformanceCacheTokensOnGuiThread(PerformanceCacheActivityCenter& center)
{
    // Starts at 1, the "in use" answer.
    int count = 1;
    if (!runOnGuiThreadAndWait(&center, [&] { count = center.activeTokenCount(); }))
        return 1;
    return count;
}

} // namespace corvane
