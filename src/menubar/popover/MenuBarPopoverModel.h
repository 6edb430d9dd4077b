#pragma once

#include "menubar/popover/MenuBarPopoverTexts.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace corvane {

class AppModel;
class Clock;
class MacHealthModel;
class MenuBarStatsModel;
class NudgeEngine;
class StorageStatusModel;
class UserDefaults;
struct Nudge;
struct WeeklySpaceChange;

// What the popover shows, read anew from its models on every change: the headline and the
// facts, the pending nudge, the Mac Health line, the tiles' figures and tags, the week's
// change and the camera row; and what its controls do. Each time the popover is shown it
// refreshes the free space and records today's entry of the weekly space log. GUI thread.
class MenuBarPopoverModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(MenuBarHealthLabel healthLabel READ healthLabel NOTIFY shownChanged)
    Q_PROPERTY(QString factsLine READ factsLine NOTIFY shownChanged)
    Q_PROPERTY(QString headlineSpoken READ headlineSpoken NOTIFY shownChanged)
    Q_PROPERTY(bool hasMacHealthLine READ hasMacHealthLine NOTIFY shownChanged)
    Q_PROPERTY(QString macHealthText READ macHealthText NOTIFY shownChanged)
    Q_PROPERTY(QString macHealthMore READ macHealthMore NOTIFY shownChanged)

    Q_PROPERTY(bool hasReading READ hasReading NOTIFY shownChanged)
    Q_PROPERTY(double cpuPercent READ cpuPercent NOTIFY shownChanged)
    Q_PROPERTY(QString cpuCaption READ cpuCaption NOTIFY shownChanged)
    Q_PROPERTY(MenuBarTagText cpuTag READ cpuTag NOTIFY shownChanged)
    Q_PROPERTY(double memoryUsedBytes READ memoryUsedBytes NOTIFY shownChanged)
    Q_PROPERTY(double memoryTotalBytes READ memoryTotalBytes NOTIFY shownChanged)
    Q_PROPERTY(QString memoryLeaderName READ memoryLeaderName NOTIFY shownChanged)
    Q_PROPERTY(MenuBarTagText memoryTag READ memoryTag NOTIFY shownChanged)
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY shownChanged)
    Q_PROPERTY(double availableBytes READ availableBytes NOTIFY shownChanged)
    Q_PROPERTY(double totalBytes READ totalBytes NOTIFY shownChanged)
    Q_PROPERTY(MenuBarTagText diskTag READ diskTag NOTIFY shownChanged)
    Q_PROPERTY(double downloadBytesPerSecond READ downloadBytesPerSecond NOTIFY shownChanged)
    Q_PROPERTY(double uploadBytesPerSecond READ uploadBytesPerSecond NOTIFY shownChanged)
    Q_PROPERTY(MenuBarTagText networkTag READ networkTag NOTIFY shownChanged)
    Q_PROPERTY(bool showsBattery READ showsBattery NOTIFY shownChanged)
    Q_PROPERTY(int batteryPercent READ batteryPercent NOTIFY shownChanged)
    Q_PROPERTY(bool batteryCharging READ batteryCharging NOTIFY shownChanged)
    Q_PROPERTY(bool batteryOnPower READ batteryOnPower NOTIFY shownChanged)
    Q_PROPERTY(int batteryMinutesLeft READ batteryMinutesLeft NOTIFY shownChanged)
    Q_PROPERTY(QString busiestName READ busiestName NOTIFY shownChanged)
    Q_PROPERTY(MenuBarTagText batteryTag READ batteryTag NOTIFY shownChanged)
    Q_PROPERTY(bool hasGpuPercent READ hasGpuPercent NOTIFY shownChanged)
    Q_PROPERTY(double gpuPercent READ gpuPercent NOTIFY shownChanged)
    Q_PROPERTY(MenuBarTagText gpuTag READ gpuTag NOTIFY shownChanged)
    Q_PROPERTY(bool cameraInUse READ cameraInUse NOTIFY shownChanged)
    Q_PROPERTY(bool microphoneInUse READ microphoneInUse NOTIFY shownChanged)
    Q_PROPERTY(QString cameraText READ cameraText NOTIFY shownChanged)
    Q_PROPERTY(double clearedThisMonth READ clearedThisMonth NOTIFY shownChanged)
    Q_PROPERTY(QObject* stats READ statsObject CONSTANT)

    Q_PROPERTY(bool hasPendingNudge READ hasPendingNudge NOTIFY pendingNudgeChanged)
    Q_PROPERTY(QString nudgeKind READ nudgeKind NOTIFY pendingNudgeChanged)
    Q_PROPERTY(QString nudgeKey READ nudgeKey NOTIFY pendingNudgeChanged)
    Q_PROPERTY(QString nudgeTitle READ nudgeTitle NOTIFY pendingNudgeChanged)
    Q_PROPERTY(QString nudgeMessage READ nudgeMessage NOTIFY pendingNudgeChanged)
    Q_PROPERTY(QStringList nudgeEmphasis READ nudgeEmphasis NOTIFY pendingNudgeChanged)
    Q_PROPERTY(QString nudgeActionTitle READ nudgeActionTitle NOTIFY pendingNudgeChanged)
    Q_PROPERTY(QString nudgeAppPath READ nudgeAppPath NOTIFY pendingNudgeChanged)

    Q_PROPERTY(bool weekLoaded READ weekLoaded NOTIFY weekChanged)
    // Counts the week's changes, so a binding that reads the change is evaluated again.
    Q_PROPERTY(int weekRevision READ weekRevision NOTIFY weekChanged)
    Q_PROPERTY(QDateTime now READ now NOTIFY shownChanged)
    // Between appeared() and disappeared().
    Q_PROPERTY(bool isOnScreen READ isOnScreen NOTIFY isOnScreenChanged)
    // Whether "Activity Monitor" has a system monitor to open, as found when the popover appeared.
    Q_PROPERTY(bool hasActivityMonitor READ hasActivityMonitor NOTIFY hasActivityMonitorChanged)

public:
    // What the popover asks of the machine and the application.
    struct Environment {
        // The current date; must outlive the model.
        Clock* clock = nullptr;
        QTimeZone calendar = QTimeZone::systemTimeZone();
        // Seconds since the machine started.
        std::function<qint64()> uptimeSeconds;
        // Today's entry of the weekly space log; the future ends once it is written or skipped.
        std::function<QFuture<void>(qint64 freeBytes, const QDateTime& now)> recordWeeklySpace;
        // Shows, raises and activates the main window.
        std::function<void()> raiseMainWindow;
        // Whether a system monitor that openActivityMonitor starts is installed; asked at each showing.
        std::function<bool()> hasActivityMonitor;
        std::function<void()> openActivityMonitor;
        // The application's quit.
        std::function<void()> quit;

        // This machine's: the system clock and time zone, /proc's uptime, the log in
        // `defaults` with the Full Disk Access answer, a system monitor, the application's quit.
        // `raiseMainWindow` is the caller's.
        static Environment host(UserDefaults& defaults);
    };

    // The models must outlive the popover; the engine may go first.
    MenuBarPopoverModel(MenuBarStatsModel& stats, AppModel& appModel, StorageStatusModel& storageStatus,
                        MacHealthModel& macHealth, NudgeEngine* nudges, UserDefaults& defaults, Environment environment,
                        QObject* parent = nullptr);
    ~MenuBarPopoverModel() override;

    // Closes the popover; set by whoever shows it.
    std::function<void()> close;

    MenuBarHealthLabel healthLabel() const;
    int healthScore() const;
    QString factsLine() const;
    QString headlineSpoken() const;
    bool hasMacHealthLine() const;
    QString macHealthText() const;
    QString macHealthMore() const;

    bool hasReading() const;
    double cpuPercent() const;
    QString cpuCaption() const;
    MenuBarTagText cpuTag() const;
    double memoryUsedBytes() const;
    double memoryTotalBytes() const;
    QString memoryLeaderName() const;
    MenuBarTagText memoryTag() const;
    bool hasSnapshot() const;
    double availableBytes() const;
    double totalBytes() const;
    MenuBarTagText diskTag() const;
    double downloadBytesPerSecond() const;
    double uploadBytesPerSecond() const;
    MenuBarTagText networkTag() const;
    bool showsBattery() const;
    int batteryPercent() const;
    bool batteryCharging() const;
    bool batteryOnPower() const;
    // -1 without an estimate.
    int batteryMinutesLeft() const;
    QString busiestName() const;
    MenuBarTagText batteryTag() const;
    bool hasGpuPercent() const;
    double gpuPercent() const;
    MenuBarTagText gpuTag() const;
    bool cameraInUse() const;
    bool microphoneInUse() const;
    QString cameraText() const;
    double clearedThisMonth() const;
    QObject* statsObject() const;

    bool hasPendingNudge() const;
    QString nudgeKind() const;
    QString nudgeKey() const;
    QString nudgeTitle() const;
    QString nudgeMessage() const;
    QStringList nudgeEmphasis() const;
    QString nudgeActionTitle() const;
    QString nudgeAppPath() const;

    bool weekLoaded() const { return weekLoaded_; }
    int weekRevision() const { return weekRevision_; }
    const std::optional<WeeklySpaceChange>& weekChange() const;
    QDateTime now() const;
    bool isOnScreen() const { return onScreen_; }
    bool hasActivityMonitor() const { return hasActivityMonitor_; }

    // The task of each showing: the free space, the week from the stored log, today's entry
    // when there is a free figure, then the week again. Ends early when the popover goes.
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // Closes the popover, selects the route and brings the main window forward.
    Q_INVOKABLE void open(const QString& route);
    Q_INVOKABLE void closePopover();
    Q_INVOKABLE void openActivityMonitor();
    Q_INVOKABLE void quit();
    Q_INVOKABLE void setKeepAwake(bool on);

    // The pending nudge's controls.
    Q_INVOKABLE void performNudge();
    Q_INVOKABLE void notNowNudge();
    Q_INVOKABLE void turnOffNudge();

Q_SIGNALS:
    void shownChanged();
    void pendingNudgeChanged();
    void weekChanged();
    void isOnScreenChanged();
    void hasActivityMonitorChanged();

private:
    struct WeekState;

    const Nudge* pendingNudge() const;
    void setWeekChange(std::optional<WeeklySpaceChange> change);
    std::optional<qint64> freeBytes() const;

    MenuBarStatsModel& stats_;
    AppModel& appModel_;
    StorageStatusModel& storageStatus_;
    MacHealthModel& macHealth_;
    QPointer<NudgeEngine> nudges_;
    UserDefaults& defaults_;
    Environment environment_;
    std::unique_ptr<WeekState> week_;
    bool weekLoaded_ = false;
    int weekRevision_ = 0;
    // Each showing's task checks it is still the current one.
    quint64 showing_ = 0;
    bool onScreen_ = false;
    bool hasActivityMonitor_ = false;
};

} // namespace corvane
