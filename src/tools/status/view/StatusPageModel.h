#pragma once

#include "platform/foundation/ValueRowsModel.h"
#include "status/StorageCapacitySnapshot.h"
#include "tools/status/view/StatusModel.h"
#include "tools/status/view/StatusSpeedCardTexts.h"
#include "ui/MotionScheduler.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvane {

// What the Status page shows, worked out from the live model and the storage snapshot on every
// change: the eight tiles, the header, the app list with its meters and the speed card. Starts
// the model's sampling while shown and asks the helper's status again each time the application
// becomes active. Every action goes to the model. GUI thread.
class StatusPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

    Q_PROPERTY(corvane::StatusModel* status READ status WRITE setStatus NOTIFY statusChanged)
    // The startup volume's reading; storage counts only once hasStorage says it is measured.
    Q_PROPERTY(bool hasStorage READ hasStorage WRITE setHasStorage NOTIFY storageChanged)
    Q_PROPERTY(corvane::StorageCapacitySnapshot storage READ storageValue WRITE setStorageValue NOTIFY storageChanged)
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY statusChanged)
    Q_PROPERTY(QAbstractItemModel* tiles READ tiles CONSTANT)
    // The app list's outline after "See apps".
    Q_PROPERTY(bool listIsMarked READ listIsMarked NOTIFY listIsMarkedChanged)

    Q_PROPERTY(QAbstractItemModel* apps READ apps CONSTANT)
    Q_PROPERTY(QString listTitle READ listTitle NOTIFY appsChanged)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY appsChanged)
    Q_PROPERTY(bool hasShowAll READ hasShowAll NOTIFY appsChanged)
    Q_PROPERTY(QString showAllTitle READ showAllTitle NOTIFY appsChanged)
    Q_PROPERTY(bool sortsByMemory READ sortsByMemory NOTIFY appsChanged)
    Q_PROPERTY(bool showsAllApps READ showsAllApps NOTIFY appsChanged)

    // The speed card: "running", "result" or "failure".
    Q_PROPERTY(QString speedShows READ speedShows NOTIFY speedCardChanged)
    Q_PROPERTY(bool speedIsListening READ speedIsListening NOTIFY speedCardChanged)
    Q_PROPERTY(QString speedPeakText READ speedPeakText NOTIFY speedCardChanged)
    Q_PROPERTY(QString speedNote READ speedNote NOTIFY speedCardChanged)
    Q_PROPERTY(QString speedLead READ speedLead NOTIFY speedCardChanged)
    Q_PROPERTY(QString speedAccent READ speedAccent NOTIFY speedCardChanged)
    Q_PROPERTY(QString speedDownload READ speedDownload NOTIFY speedCardChanged)
    Q_PROPERTY(QString speedUpload READ speedUpload NOTIFY speedCardChanged)
    Q_PROPERTY(QString speedResponsiveness READ speedResponsiveness NOTIFY speedCardChanged)
    Q_PROPERTY(QString speedFailure READ speedFailure NOTIFY speedCardChanged)
    Q_PROPERTY(QAbstractItemModel* verdictLines READ verdictLines CONSTANT)

public:
    enum class TileRole {
        key = Qt::UserRole + 1,
        name,
        tag, // empty: no chip
        value,
        unit,
        caption,
        valueIsWord,
        hasAction,
        actionTitle,
        actionIsHot,
        actionIsDisabled,
        chartKind, // "attention", "coreBars", "sparkline", "meter", "battery", "heatSteps", "note", "beforeAfter"
        chartValues,
        hasChartTop,
        chartTop,
        hasChartFraction,
        chartFraction,
        chartText,
        heatLevel,
        before,
        after,
        result,
    };
    Q_ENUM(TileRole)
    enum class AppRole {
        appId = Qt::UserRole + 1,
        name,
        detail, // empty: none
        cpuText,
        load, // "calm", "busy" or "heavy"
        meter,
        memoryText,
        canQuit,
        isQuitting,
    };
    Q_ENUM(AppRole)
    enum class VerdictRole {
        title = Qt::UserRole + 1,
        note,
        tone, // "good", "fair" or "poor"
    };
    Q_ENUM(VerdictRole)

    // How long the app list stays outlined after "See apps".
    static constexpr double listMarkSeconds = 1.2;

    explicit StatusPageModel(QObject* parent = nullptr);
    ~StatusPageModel() override;

    StatusModel* status() const { return status_; }
    void setStatus(StatusModel* status);
    const std::optional<StorageCapacitySnapshot>& storage() const { return storage_; }
    bool hasStorage() const { return storage_.has_value(); }
    void setHasStorage(bool hasStorage);
    StorageCapacitySnapshot storageValue() const { return storage_.value_or(StorageCapacitySnapshot()); }
    void setStorageValue(const StorageCapacitySnapshot& storage);
    bool isShown() const { return shown_; }
    void setShown(bool shown);

    // The system's uptime and active processors; the host's unless a test sets its own.
    void setHostReadings(std::function<double()> uptimeSeconds, std::function<int()> activeProcessorCount);
    // What times the list's outline; timers unless a test sets its own.
    void setMotionScheduler(MotionScheduler scheduler);

    QString subtitle() const;
    ValueRowsModel* tiles() const { return tiles_; }
    bool listIsMarked() const { return listIsMarked_; }
    ValueRowsModel* apps() const { return apps_; }
    QString listTitle() const { return listTitle_; }
    QString placeholder() const { return placeholder_; }
    bool hasShowAll() const { return showAllTitle_.has_value(); }
    QString showAllTitle() const { return showAllTitle_.value_or(QString()); }
    bool sortsByMemory() const;
    bool showsAllApps() const;

    QString speedShows() const;
    bool speedIsListening() const { return speedCard_.isListening; }
    QString speedPeakText() const { return speedCard_.peakText; }
    QString speedNote() const { return speedCard_.note; }
    QString speedLead() const { return speedCard_.lead; }
    QString speedAccent() const { return speedCard_.accent; }
    QString speedDownload() const { return speedCard_.download; }
    QString speedUpload() const { return speedCard_.upload; }
    QString speedResponsiveness() const { return speedCard_.responsiveness; }
    QString speedFailure() const { return speedCard_.failure; }
    ValueRowsModel* verdictLines() const { return verdictLines_; }

    // A tile's button, by the tile's key; nothing for a disabled one.
    Q_INVOKABLE void pressTile(const QString& key);
    // Sorts the apps by processor and outlines the list for a moment.
    Q_INVOKABLE void seeApps();
    Q_INVOKABLE void toggleShowsAllApps();
    // "cpu" or "memory".
    Q_INVOKABLE void sortBy(const QString& sort);
    Q_INVOKABLE void quit(const QString& appId);
    Q_INVOKABLE void startSpeedTest();
    Q_INVOKABLE void closeSpeedPanel();

    // Asks the helper's status again while the page is shown.
    void applicationBecameActive();

Q_SIGNALS:
    void statusChanged();
    void storageChanged();
    void shownChanged();
    void listIsMarkedChanged();
    void appsChanged();
    void speedCardChanged();
    // Another tool's page is asked for, by route name.
    void openRoute(const QString& route);

private:
    void applyStorage();
    void refreshTiles();
    void refreshApps();
    void refreshSpeedCard();
    void setListIsMarked(bool marked);

    QPointer<StatusModel> status_;
    QList<QMetaObject::Connection> connections_;
    std::optional<StorageCapacitySnapshot> storage_;
    bool hasStorage_ = false; // as written, until applyStorage joins the two
    StorageCapacitySnapshot writtenStorage_;
    bool shown_ = false;
    std::function<double()> uptimeSeconds_;
    std::function<int()> activeProcessorCount_;
    MotionScheduler motionScheduler_;
    QList<CancelDelayedWork> pendingMarks_;

    ValueRowsModel* tiles_;
    ValueRowsModel* apps_;
    ValueRowsModel* verdictLines_;
    bool listIsMarked_ = false;
    QString listTitle_;
    QString placeholder_;
    std::optional<QString> showAllTitle_;
    StatusSpeedCardContent speedCard_;
};

} // namespace corvane
