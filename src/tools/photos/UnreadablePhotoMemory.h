#pragma once

#include <QSet>
#include <QString>

#include <mutex>

namespace corvane {

// The picture files whose pixels could not be read, each under the key of the state it failed in
// (path, identity, size and modification date), so that a rescan does not decode them again until
// they change. Holds at most `capacity` keys; past that, further failures are read again on the
// next scan. Any thread.
class UnreadablePhotoMemory {
public:
    static constexpr qsizetype defaultCapacity = 100'000;

    explicit UnreadablePhotoMemory(qsizetype capacity = defaultCapacity);

    bool contains(const QString& stateKey) const;
    void remember(const QString& stateKey);

private:
    mutable std::mutex mutex_;
    QSet<QString> keys_;
    qsizetype capacity_;
};

} // namespace corvane
