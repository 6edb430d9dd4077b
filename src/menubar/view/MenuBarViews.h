#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace corvane {

struct WeeklySpaceChange;

// What the popover's pieces ask of C++: each tile's figure, the footer's text, the week's
// phrases and the day strip, the symbol hues, whether Low Power Mode is on, and the in-app
// request that starts a speed test. Byte counts come as numbers, as QML has them; an absent
// value is `undefined` or null. All but the power reading and the request are pure.
class MenuBarViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using LowPowerModeReader = std::function<bool()>;

    // An empty reader asks the machine's power conditions. No default: QML would make its own
    // instance with a default constructor instead of asking create.
    explicit MenuBarViews(LowPowerModeReader lowPowerMode, QObject* parent = nullptr);

    // The instance QML gets: the installed one, else one made on first use over the machine.
    static MenuBarViews* sharedInstance();
    static void setSharedInstance(MenuBarViews* views);
    static MenuBarViews* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Each tile as {value, unit, figure, detail, action, alertFigure}; figure is value and unit
    // as one run.
    Q_INVOKABLE QVariantMap cpuTile(const QVariant& cpuPercent, const QString& caption) const;
    Q_INVOKABLE QVariantMap memoryTile(bool hasReading, double usedBytes, double totalBytes,
                                       const QString& leaderName) const;
    Q_INVOKABLE QVariantMap diskTile(bool hasSnapshot, double availableBytes, double totalBytes) const;
    Q_INVOKABLE QVariantMap networkTile(bool hasReading, double downloadBytesPerSecond,
                                        double uploadBytesPerSecond) const;
    Q_INVOKABLE QVariantMap batteryTile(int percent, bool isCharging, bool isOnPower, const QVariant& minutesLeft,
                                        const QString& busiestName) const;
    Q_INVOKABLE QVariantMap powerTile(bool lowPowerModeEnabled) const;
    Q_INVOKABLE QVariantMap gpuTile(const QVariant& gpuPercent, bool hasReading) const;
    Q_INVOKABLE bool isLowPowerModeEnabled() const;

    // {lead, bytes, tail}; all empty when the footer shows only its button.
    Q_INVOKABLE QVariantMap footerStatus(double clearedThisMonth, bool hasSnapshot, double availableBytes) const;

    // The sRGB hue a tile's symbol is tinted from, by folder colour name; graphite for an
    // unknown name.
    Q_INVOKABLE QColor symbolHue(const QString& folderColor) const;
    Q_INVOKABLE QString routeTitle(const QString& route) const;

    Q_INVOKABLE QString sincePhrase(const QDateTime& since, const QDateTime& now) const;
    // {bytes, word, freed}
    Q_INVOKABLE QVariantMap delta(double freeDelta) const;
    // The days as weeklySpaceChangeValue writes them.
    Q_INVOKABLE QStringList dayLabels(const QVariantList& days) const;
    Q_INVOKABLE QVariantList dayStripWidths(const QVariantList& days, double available) const;
    // "strong", "previous" or "earlier".
    Q_INVOKABLE QString dayBarTone(int index, int count) const;

    // The popover model's week as weeklySpaceChangeValue writes it; null without one.
    Q_INVOKABLE QVariant popoverWeekChange(QObject* popoverModel) const;

    // Opening the Status page first is the caller's part; this only asks it to start.
    Q_INVOKABLE void startSpeedTest() const;

private:
    LowPowerModeReader lowPowerMode_;
};

// The week's change as the week card and view take it:
// {since, freeDelta, growers: [{place, title, route, routeTitle, bytes, bytesText}],
//  days: [{day, usedBytes}]}.
QVariantMap weeklySpaceChangeValue(const WeeklySpaceChange& change);

} // namespace corvane
