#pragma once

#include "storage/fingerprints/ContentFingerprintCache.h"

#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"

#include <QDateTime>
#include <QTimeZone>

#include <functional>
#include <memory>

namespace corvane::test {

// A wall clock that moves one millisecond each time it is read, so every store gets its own
// verification time and "newest" is known in advance.
class SteppingClock {
public:
    std::function<QDateTime()> function()
    {
        return [current = current_]() {
            const QDateTime now = *current;
            *current = current->addMSecs(1);
            return now;
        };
    }
    void advance(qint64 milliseconds) { *current_ = current_->addMSecs(milliseconds); }

private:
    std::shared_ptr<QDateTime> current_ = std::make_shared<QDateTime>(QDate(2025, 1, 1), QTime(0, 0), QTimeZone::utc());
};

inline std::unique_ptr<ContentFingerprintCache> openDatabaseCache(const QString& path,
                                                                  ContentFingerprintCacheOptions options)
{
    return std::make_unique<ContentFingerprintCache>(std::make_unique<DatabaseQueue>(path), std::move(options));
}

// Reads a database file beside the cache's own connection.
inline qint64 rowCount(const QString& path)
{
    DatabaseQueue queue(path);
    return queue.read([](Database& database) {
        return database.fetchValue(QStringLiteral("SELECT COUNT(*) FROM contentFingerprint"))
            .integerValue()
            .value_or(-1);
    });
}

} // namespace corvane::test
