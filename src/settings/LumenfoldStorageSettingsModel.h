#pragma once

#include "storage/owned/OwnedStorageSnapshot.h"
#include "storage/owned/PerformanceCacheMode.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

class LumenfoldStorageManager;

// Behind the storage section of the Settings window: shows what the application's own data
// takes, applies a cache mode and clears the performance cache, reporting the outcome in one
// sentence. Lives on the GUI thread; the manager's work runs on worker threads.
class LumenfoldStorageSettingsModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 durableBytes READ durableBytes NOTIFY snapshotChanged)
    Q_PROPERTY(qint64 fingerprintBytes READ fingerprintBytes NOTIFY snapshotChanged)
    Q_PROPERTY(qint64 vevirOduzBytes READ vevirOduzBytes NOTIFY snapshotChanged)
    Q_PROPERTY(qint64 temporaryBytes READ temporaryBytes NOTIFY snapshotChanged)
    Q_PROPERTY(qint64 historyBytes READ historyBytes NOTIFY snapshotChanged)
    Q_PROPERTY(qint64 recoveryBytes READ recoveryBytes NOTIFY snapshotChanged)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY isWorkingChanged)
    Q_PROPERTY(QString message READ messageText NOTIFY messageChanged)

public:
    // Runs one piece of the manager's work away from the GUI thread; the thread pool in production.
    using WorkRunner = std::function<void(std::function<void()> work)>;

    explicit LumenfoldStorageSettingsModel(LumenfoldStorageManager& manager, QObject* parent = nullptr,
                                           WorkRunner runWork = {});

    static QString clearedMessage();
    static QString waitForScanMessage();

    const LumenfoldOwnedStorageSnapshot& snapshot() const { return snapshot_; }
    qint64 durableBytes() const { return snapshot_.durableBytes; }
    qint64 fingerprintBytes() const { return snapshot_.fingerprintBytes; }
    qint64 vevirOduzBytes() const { return snapshot_.vevirOduzBytes; }
    qint64 temporaryBytes() const { return snapshot_.temporaryBytes; }
    qint64 historyBytes() const { return snapshot_.historyBytes; }
    qint64 recoveryBytes() const { return snapshot_.recoveryBytes; }
    bool isWorking() const { return runningOperations_ > 0; }
    const std::optional<QString>& message() const { return message_; }
    QString messageText() const { return message_.value_or(QString()); }

    // Applies the mode, then shows a fresh snapshot; the message stays as it was.
    void applyPerformanceCacheMode(PerformanceCacheMode mode);
    // The same from QML by raw value; an unknown value changes nothing.
    Q_INVOKABLE void applyPerformanceCacheModeNamed(const QString& rawValue);
    // What the Settings window does each time it appears: deletes the scratch folder and applies
    // the mode unless a tool is using the cache, then shows a fresh snapshot; the message stays
    // as it was.
    void tidyAndApplyPerformanceCacheMode(PerformanceCacheMode mode);
    // Clears the cache unless a tool is using it, then shows a fresh snapshot and the outcome.
    Q_INVOKABLE void clearPerformanceCache();

Q_SIGNALS:
    void snapshotChanged();
    void isWorkingChanged();
    void messageChanged();
    // After an operation ended and its results are shown.
    void operationFinished();

private:
    struct Outcome {
        LumenfoldOwnedStorageSnapshot snapshot;
        std::optional<QString> message; // none leaves the shown message as it is
    };
    // Runs `work` on a worker, then shows its outcome here.
    void run(std::function<Outcome()> work);
    void finish(const Outcome& outcome);
    void setWorking(int runningOperations);

    LumenfoldStorageManager& manager_;
    WorkRunner runWork_;
    LumenfoldOwnedStorageSnapshot snapshot_;
    std::optional<QString> message_;
    int runningOperations_ = 0;
};

} // namespace corvane
