/*
 * Turns the plain numbers, flags and names QML passes into the typed optionals the text functions
 * take, and turns their results back into maps and lists QML can read. The wording and the
 * thresholds are decided in those functions, not here. QML reaches one object through create(),
 * the same one C++ gets from sharedInstance(). The week's change makes a round trip:
 * weeklySpaceChangeValue writes its days for QML, and the day strip methods read such lists back.
 */
#include "menubar/view/MenuBarViews.h"

#include "menubar/WeeklySpaceChange.h"
#include "menubar/popover/MenuBarPopoverModel.h"
#include "menubar/view/PopoverTileTexts.h"
#include "menubar/view/WeekTexts.h"
#include "navigation/AppRoute.h"
#include "navigation/StartSpeedTestSignal.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/system/PowerConditions.h"
#include "ui/LFFolderColor.h"
#include "ui/quick/QmlByteCount.h"

#include <QJSEngine>
#include <QLocale>

#include <cmath>

namespace corvane {
namespace {

MenuBarViews* installedMenuBarViews = nullptr;

// The keys are the contract with the QML tiles, so renaming one here breaks its readers without a
// compile error. "figure" is not a field of TileFigure; it is joined from value and unit, as "37"
// and "%" give "37%".
QVariantMap menuBarTileValue(const TileFigure& figure)
{
    return {{QStringLiteral("value"), figure.value},
            {QStringLiteral("unit"), figure.unit},
            {QStringLiteral("figure"), figureLineText(figure.value, figure.unit)},
            {QStringLiteral("detail"), figure.detail},
            {QStringLiteral("action"), figure.action},
            {QStringLiteral("alertFigure"), figure.alertFigure}};
}

// A number from QML, or none for undefined, null or not a number.
std::optional<double> menuBarOptionalNumber(const QVariant& value)
{
    // Zero is a real reading and gets through; only an absent value becomes none. A string is
    // accepted if it parses, so "12.5" gives 12.5 and "abc" gives none.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || std::isnan(number))
        return std::nullopt;
    return number;
}

// The keys must match those weeklySpaceChangeValue writes. An entry that lacks them is kept, with
// an invalid date and a count made from 0, so the result has as many days as the input.
QList<WeeklySpaceChange::Day> menuBarDaysFromValue(const QVariantList& values)
{
    QList<WeeklySpaceChange::Day> days;
    for (const QVariant& value : values) {
        const QVariantMap day = value.toMap();
        days << WeeklySpaceChange::Day{day.value(QStringLiteral("day")).toDateTime(),
                                       byteCountFromQml(day.value(QStringLiteral("usedBytes")).toDouble())};
    }
    return days;
}

} // namespace

MenuBarViews::MenuBarViews(LowPowerModeReader lowPowerMode, QObject* parent)
    : QObject(parent)
    , lowPowerMode_(std::move(lowPowerMode))
{
    // After this the reader can be called without a check; calling an empty std::function would
    // throw.
    if (!lowPowerMode_)
        lowPowerMode_ = [] { return readPowerConditions().isLowPowerModeEnabled; };
}

MenuBarViews* MenuBarViews::sharedInstance()
{
    // Made once for the process when nothing was installed; it lives as long as the process.
    if (installedMenuBarViews == nullptr)
        installedMenuBarViews = new MenuBarViews(LowPowerModeReader());
    return installedMenuBarViews;
}

void MenuBarViews::setSharedInstance(MenuBarViews* views)
{
    // Only the pointer is stored: the previous object is not deleted, and the caller keeps the new
    // one alive while it is installed. Null makes the next sharedInstance() call build a new one.
    installedMenuBarViews = views;
}

MenuBarViews* MenuBarViews::create(QQmlEngine*, QJSEngine*)
{
    MenuBarViews* views = sharedInstance();
    // Shared with other engines and C++ code: the engine must not delete it.
    QJSEngine::setObjectOwnership(views, QJSEngine::CppOwnership);
    return views;
}

QVariantMap MenuBarViews::cpuTile(const QVariant& cpuPercent, const QString& caption) const
{
    return menuBarTileValue(cpuTileFigure(menuBarOptionalNumber(cpuPercent), caption));
}

QVariantMap MenuBarViews::memoryTile(bool hasReading, double usedBytes, double totalBytes,
                                     const QString& leaderName) const
{
    // The flag tells a true 0 from no reading. Without it the two numbers are ignored and the tile
    // shows a dash.
    std::optional<MemoryFigures> memory;
    if (hasReading)
        memory = MemoryFigures{byteCountFromQml(usedBytes), byteCountFromQml(totalBytes)};
    return menuBarTileValue(memoryTileFigure(memory, leaderName));
}

QVariantMap MenuBarViews::diskTile(bool hasSnapshot, double availableBytes, double totalBytes) const
{
    std::optional<DiskFigures> disk;
    if (hasSnapshot)
        disk = DiskFigures{byteCountFromQml(availableBytes), byteCountFromQml(totalBytes)};
    return menuBarTileValue(diskTileFigure(disk));
}

QVariantMap MenuBarViews::networkTile(bool hasReading, double downloadBytesPerSecond, double uploadBytesPerSecond) const
{
    std::optional<NetworkRates> rates;
    // Rates stay doubles here; networkTileFigure drops the fractions after it has added them.
    if (hasReading)
        rates = NetworkRates{downloadBytesPerSecond, uploadBytesPerSecond};
    return menuBarTileValue(networkTileFigure(rates));
}

QVariantMap MenuBarViews::batteryTile(int percent, bool isCharging, bool isOnPower, const QVariant& minutesLeft,
                                      const QString& busiestName) const
{
    std::optional<int> minutes;
    // Clamped before the cast, since converting a double outside int's range is undefined. -3
    // becomes 0, 135.7 becomes 135 and infinity becomes 1000000.
    if (const std::optional<double> given = menuBarOptionalNumber(minutesLeft))
        minutes = int(std::clamp(*given, 0.0, 1e6));
    return menuBarTileValue(batteryTileFigure(BatteryFigures{percent, isCharging, isOnPower, minutes}, busiestName));
}

QVariantMap MenuBarViews::powerTile(bool lowPowerModeEnabled) const
{
    return menuBarTileValue(powerTileFigure(lowPowerModeEnabled));
}

QVariantMap MenuBarViews::gpuTile(const QVariant& gpuPercent, bool hasReading) const
{
    return menuBarTileValue(gpuTileFigure(menuBarOptionalNumber(gpuPercent), hasReading));
}

bool MenuBarViews::isLowPowerModeEnabled() const
{
    // Asked anew on each call and not cached, so QML has to call again to see a change.
    return lowPowerMode_();
}

QVariantMap MenuBarViews::footerStatus(double clearedThisMonth, bool hasSnapshot, double availableBytes) const
{
    std::optional<qint64> available;
    if (hasSnapshot)
        available = byteCountFromQml(availableBytes);
    // Qualified because the method of the same name would hide the free function; routeTitle,
    // dayStripWidths and dayBarTone need the same.
    const FooterStatus status = corvane::footerStatus(byteCountFromQml(clearedThisMonth), available);
    return {{QStringLiteral("lead"), status.lead},
            {QStringLiteral("bytes"), status.bytes},
            {QStringLiteral("tail"), status.tail}};
}

QColor MenuBarViews::symbolHue(const QString& folderColor) const
{
    // fromRgb ignores any alpha bits, so the hue comes out opaque.
    return QColor::fromRgb(folderBaseColor(folderColorFromString(folderColor).value_or(LFFolderColor::graphite)));
}

QString MenuBarViews::routeTitle(const QString& route) const
{
    const std::optional<AppRoute> known = appRouteFromString(route);
    // An unknown route gives an empty title, not an error.
    return known ? corvane::routeTitle(*known) : QString();
}

QString MenuBarViews::sincePhrase(const QDateTime& since, const QDateTime& now) const
{
    // The default locale is taken at each call, so a phrase already handed out does not follow a
    // later change.
    return weekSincePhrase(since, now, QLocale());
}

QVariantMap MenuBarViews::delta(double freeDelta) const
{
    const WeekDeltaText text = weekDeltaText(byteCountFromQml(freeDelta));
    return {{QStringLiteral("bytes"), text.bytes},
            {QStringLiteral("word"), text.word},
            {QStringLiteral("freed"), text.freed}};
}

QStringList MenuBarViews::dayLabels(const QVariantList& days) const
{
    QStringList labels;
    for (const WeeklySpaceChange::Day& day : menuBarDaysFromValue(days))
        labels << dayLabel(day, QLocale());
    return labels;
}

QVariantList MenuBarViews::dayStripWidths(const QVariantList& days, double available) const
{
    QVariantList widths;
    for (double width : corvane::dayStripWidths(menuBarDaysFromValue(days), available))
        widths << width;
    return widths;
}

QString MenuBarViews::dayBarTone(int index, int count) const
{
    // There is no default case, so a compiler can warn when a tone is added. The earlier case
    // leaves the switch for the shared return below.
    switch (corvane::dayBarTone(index, count)) {
    case DayBarTone::strong:
        return QStringLiteral("strong");
    case DayBarTone::previous:
        return QStringLiteral("previous");
    case DayBarTone::earlier:
        break;
    }
    return QStringLiteral("earlier");
}

void MenuBarViews::startSpeedTest() const
{
    StartSpeedTestSignal::shared().post();
}

QVariant MenuBarViews::popoverWeekChange(QObject* popoverModel) const
{
    // The cast gives null both for a null object and for one of another type, so either ends in an
    // empty value, as does a model without a week.
    const auto* model = qobject_cast<const MenuBarPopoverModel*>(popoverModel);
    if (model == nullptr || !model->weekChange())
        return {};
    return weeklySpaceChangeValue(*model->weekChange());
}

QVariantMap weeklySpaceChangeValue(const WeeklySpaceChange& change)
{
    QVariantList growers;
    for (const WeeklySpaceChange::Grower& grower : change.growers) {
        const AppRoute route = weekPlaceRoute(grower.place);
        // QML numbers are doubles, exact for whole counts up to 2^53, about 9 petabytes. bytesText
        // is made from the count itself, before that conversion.
        growers << QVariantMap{{QStringLiteral("place"), toString(grower.place)},
                               {QStringLiteral("title"), weekPlaceTitle(grower.place)},
                               {QStringLiteral("route"), toString(route)},
                               {QStringLiteral("routeTitle"), routeTitle(route)},
                               {QStringLiteral("bytes"), double(grower.bytes)},
                               {QStringLiteral("bytesText"), formatByteCount(grower.bytes)}};
    }
    QVariantList days;
    for (const WeeklySpaceChange::Day& day : change.days)
        days << QVariantMap{{QStringLiteral("day"), day.day}, {QStringLiteral("usedBytes"), double(day.usedBytes)}};
    return {{QStringLiteral("since"), change.since},
            {QStringLiteral("freeDelta"), double(change.freeDelta)},
            {QStringLiteral("growers"), growers},
            {QStringLiteral("days"), days}};
}

} // namespace corvane
