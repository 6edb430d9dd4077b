/*
 * Turns the live status model, the storage snapshot and two host readings into rows and texts for
 * the Status page. The model's signals lead to refreshTiles, refreshApps or refreshSpeedCard; each
 * works out its part afresh and hands its list model a full set of rows. Commands go the other
 * way, into the model, and the page changes when the model signals back. Sampling runs while a
 * model is set and shown_ is true, so setStatus, setShown and the destructor keep start and stop
 * paired. Every path copes with there being no model.
 */
#include "tools/status/view/StatusPageModel.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/system/HostFacts.h"
#include "tools/status/view/StatusAppListTexts.h"
#include "tools/status/view/StatusCharts.h"
#include "tools/status/view/StatusTiles.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace corvane {

namespace {

// These strings are the chartKind values listed at TileRole, so a renamed one must change there
// and wherever the page compares it. The switch has no default, which lets a compiler warn about
// an enumerator without a case; the last return catches a value outside the enum.
QString statusTileChartName(StatusTileChart chart)
{
    switch (chart) {
    case StatusTileChart::attention:
        return QStringLiteral("attention");
    case StatusTileChart::coreBars:
        return QStringLiteral("coreBars");
    case StatusTileChart::sparkline:
        return QStringLiteral("sparkline");
    case StatusTileChart::meter:
        return QStringLiteral("meter");
    case StatusTileChart::battery:
        return QStringLiteral("battery");
    case StatusTileChart::heatSteps:
        return QStringLiteral("heatSteps");
    case StatusTileChart::note:
        return QStringLiteral("note");
    case StatusTileChart::beforeAfter:
        return QStringLiteral("beforeAfter");
    }
    return QStringLiteral("attention");
}

// Calm leaves the switch and shares the last return, so a value outside the enum also reads as
// calm.
QString statusAppLoadName(StatusAppLoad load)
{
    switch (load) {
    case StatusAppLoad::heavy:
        return QStringLiteral("heavy");
    case StatusAppLoad::busy:
        return QStringLiteral("busy");
    case StatusAppLoad::calm:
        break;
    }
    return QStringLiteral("calm");
}

QString statusVerdictToneName(SpeedVerdict::Tone tone)
{
    switch (tone) {
    case SpeedVerdict::Tone::good:
        return QStringLiteral("good");
    case SpeedVerdict::Tone::fair:
        return QStringLiteral("fair");
    case SpeedVerdict::Tone::poor:
        break;
    }
    return QStringLiteral("poor");
}

// Wraps the numbers one by one, in order, because a QVariantList reaches QML as an array. An empty
// list stays empty.
QVariantList statusChartValueList(const QList<double>& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const double value : values)
        list.append(value);
    return list;
}

// The values are matched to roles by position alone, so their order must be that of TileRole, from
// key at 0 to result at 21. A role added in the middle needs its value at the same place here.
ValueRowsModel::Row statusTileRow(const StatusTileContent& tile)
{
    // A tile without an action gets a default button to fill its columns. The has_value entry
    // tells the two apart, just as the chart top and fraction carry a flag so that a missing
    // number is not taken for a real 0.
    const StatusTileButton button = tile.action.value_or(StatusTileButton{});
    return {tile.key,
            tile.name,
            tile.tag.value_or(QString()),
            tile.value,
            tile.unit,
            tile.caption,
            tile.valueIsWord,
            tile.action.has_value(),
            button.title,
            button.isHot,
            button.isDisabled,
            statusTileChartName(tile.chart),
            statusChartValueList(tile.chartValues),
            tile.chartTop.has_value(),
            tile.chartTop.value_or(0),
            tile.chartFraction.has_value(),
            statusMeterFraction(tile.chartFraction.value_or(0)),
            tile.chartText,
            statusHeatLevel(tile.heat),
            tile.before,
            tile.after,
            tile.result};
}

} // namespace

// The host readings fall back to 0 seconds and 1 processor when the system gives none. The three
// row models are created with this object as parent, which owns them.
StatusPageModel::StatusPageModel(QObject* parent)
    : QObject(parent)
    , uptimeSeconds_([] { return readSystemUptime().value_or(0); })
    , activeProcessorCount_([] { return readActiveProcessorCount().value_or(1); })
    , motionScheduler_(timerMotionScheduler(this))
    , tiles_(ValueRowsModel::forRoles<TileRole>(this))
    , apps_(ValueRowsModel::forRoles<AppRole>(this))
    , verdictLines_(ValueRowsModel::forRoles<VerdictRole>(this))
{
    // The cast gives null when there is no application object or it has no GUI; the page then
    // works without the activation signal, and applicationBecameActive can still be called
    // directly.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationBecameActive();
        });
    }
    // Fills the lists and texts before a model is set, so bindings find the no-model content at
    // once.
    refreshTiles();
    refreshApps();
    refreshSpeedCard();
}

StatusPageModel::~StatusPageModel()
{
    // The delayed callbacks capture this and change pendingMarks_, so they must not run once the
    // object is gone.
    for (const CancelDelayedWork& cancel : std::as_const(pendingMarks_))
        cancel();
    // Pairs with the start made while shown. status_ is a QPointer, so a model destroyed earlier
    // reads as null here and is not touched.
    if (shown_ && status_)
        status_->stop();
}

void StatusPageModel::setStatus(StatusModel* status)
{
    if (status == status_)
        return;
    // The old model is disconnected before it is stopped, so whatever it signals while stopping no
    // longer refreshes this page. Without this step, a model that lives on would keep driving the
    // page next to the new one.
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    if (shown_ && status_)
        status_->stop();
    status_ = status;
    if (status) {
        for (auto changed : {&StatusModel::readingChanged, &StatusModel::connectionChanged,
                             &StatusModel::memoryActionChanged, &StatusModel::helperStatusChanged})
            connections_.append(connect(status, changed, this, &StatusPageModel::refreshTiles));
        connections_.append(connect(status, &StatusModel::speedTestChanged, this, [this] {
            refreshTiles();
            refreshSpeedCard();
        }));
        for (auto changed : {&StatusModel::speedTestPeakMbpsChanged, &StatusModel::isSpeedPanelOpenChanged})
            connections_.append(connect(status, changed, this, &StatusPageModel::refreshSpeedCard));
        for (auto changed : {&StatusModel::readingChanged, &StatusModel::sortChanged, &StatusModel::showsAllAppsChanged,
                             &StatusModel::quittingChanged})
            connections_.append(connect(status, changed, this, &StatusPageModel::refreshApps));
        // The model orders its apps after it announces a reading, a sort or a quit; its list
        // tells when the order is in place.
        QAbstractItemModel* shown = status->shownAppsModel();
        connections_.append(connect(shown, &QAbstractItemModel::modelReset, this, &StatusPageModel::refreshApps));
        connections_.append(connect(shown, &QAbstractItemModel::layoutChanged, this, &StatusPageModel::refreshApps));
        connections_.append(connect(shown, &QAbstractItemModel::rowsInserted, this, &StatusPageModel::refreshApps));
        connections_.append(connect(shown, &QAbstractItemModel::rowsRemoved, this, &StatusPageModel::refreshApps));
        connections_.append(connect(shown, &QAbstractItemModel::rowsMoved, this, &StatusPageModel::refreshApps));
        connections_.append(connect(shown, &QAbstractItemModel::dataChanged, this, &StatusPageModel::refreshApps));
        // Started after the connections are made, so signals sent during start are already heard.
        // A page that is not shown leaves the start to setShown.
        if (shown_)
            status->start();
    }
    Q_EMIT statusChanged();
    refreshTiles();
    refreshApps();
    refreshSpeedCard();
}

void StatusPageModel::setHasStorage(bool hasStorage)
{
    hasStorage_ = hasStorage;
    applyStorage();
}

void StatusPageModel::setStorageValue(const StorageCapacitySnapshot& storage)
{
    writtenStorage_ = storage;
    applyStorage();
}

void StatusPageModel::applyStorage()
{
    // The flag and the value are written separately and in either order. If the value comes first,
    // with the flag false, the joined snapshot stays empty and nothing is signalled; setting the
    // flag to true then publishes both in one change.
    const std::optional<StorageCapacitySnapshot> snapshot =
        hasStorage_ ? std::optional(writtenStorage_) : std::optional<StorageCapacitySnapshot>();
    // Compares the joined result, so a new value written while the flag is false causes no signal
    // and no refresh.
    if (snapshot == storage_)
        return;
    storage_ = snapshot;
    Q_EMIT storageChanged();
    refreshTiles();
}

void StatusPageModel::setShown(bool shown)
{
    if (shown == shown_)
        return;
    // Kept even without a model, because setStatus reads it to decide whether to start the one it
    // is given.
    shown_ = shown;
    Q_EMIT shownChanged();
    if (!status_)
        return;
    if (shown)
        status_->start();
    else
        status_->stop();
}

void StatusPageModel::setHostReadings(std::function<double()> uptimeSeconds, std::function<int()> activeProcessorCount)
{
    // An empty function is allowed; refreshTiles then uses 0 seconds or 1 processor in its place.
    uptimeSeconds_ = std::move(uptimeSeconds);
    activeProcessorCount_ = std::move(activeProcessorCount);
    refreshTiles();
}

void StatusPageModel::setMotionScheduler(MotionScheduler scheduler)
{
    // Applies to marks made from now on. Those already pending keep the cancel functions they were
    // given and are still cancelled by the destructor.
    motionScheduler_ = std::move(scheduler);
}

QString StatusPageModel::subtitle() const
{
    if (!status_)
        return {};
    const MachineFacts& machine = status_->machine();
    // Joins all three parts whatever they hold, so an empty part still leaves its separator.
    return QStringList{machine.chip, machine.memory, machine.system}.join(QStringLiteral(" · "));
}

bool StatusPageModel::sortsByMemory() const
{
    return status_ && status_->sort() == StatusSort::memory;
}

bool StatusPageModel::showsAllApps() const
{
    return status_ && status_->showsAllApps();
}

QString StatusPageModel::speedShows() const
{
    switch (speedCard_.shows) {
    case StatusSpeedCardContent::Shows::result:
        return QStringLiteral("result");
    case StatusSpeedCardContent::Shows::failure:
        return QStringLiteral("failure");
    case StatusSpeedCardContent::Shows::running:
        break;
    }
    // Also the answer without a model, since refreshSpeedCard then builds the card from the idle
    // state.
    return QStringLiteral("running");
}

void StatusPageModel::refreshTiles()
{
    StatusTileInputs inputs;
    if (status_) {
        inputs.reading = status_->reading();
        inputs.machine = status_->machine();
        inputs.gpuHistory = status_->gpuHistory();
        inputs.memoryHistory = status_->memoryHistory();
        inputs.networkHistory = status_->networkHistory();
        inputs.connection = status_->connection();
        inputs.memoryAction = status_->memoryAction();
        inputs.helperStatus = status_->helperStatus();
        inputs.speedTest = status_->speedTest();
    } else {
        inputs.connection = QStringLiteral("Offline");
    }
    inputs.storage = storage_;
    // Calling an empty std::function throws, hence the test before each call.
    inputs.uptimeSeconds = uptimeSeconds_ ? uptimeSeconds_() : 0;
    inputs.activeProcessorCount = activeProcessorCount_ ? activeProcessorCount_() : 1;

    QList<ValueRowsModel::Row> rows;
    for (const StatusTileContent& tile : statusTiles(inputs)) {
        // The chart values are replaced by index: role values start at key, so chartValues minus
        // key gives 12, its place in the row built by statusTileRow.
        ValueRowsModel::Row row = statusTileRow(tile);
        // The core bars stand as stubs, one per core, before the first reading.
        if (tile.chart == StatusTileChart::coreBars)
            row[int(TileRole::chartValues) - int(TileRole::key)] =
                statusChartValueList(statusCoreBarLoads(tile.chartValues, inputs.activeProcessorCount));
        rows.append(std::move(row));
    }
    tiles_->setRows(std::move(rows));
}

void StatusPageModel::refreshApps()
{
    const std::optional<SystemStatsReading> reading = status_ ? status_->reading() : std::nullopt;
    const QList<ProcessUsage> shown = status_ ? status_->shownApps() : QList<ProcessUsage>();
    const StatusSort sort = status_ ? status_->sort() : StatusSort::cpu;
    // One scale is worked out from the whole shown list and passed to each row's meter, so it must
    // be computed before the loop.
    const qint64 scale = statusAppMemoryScale(shown);
    QList<ValueRowsModel::Row> rows;
    for (const ProcessUsage& app : shown) {
        // status_ is used unchecked here because the list is empty without a model, and the loop
        // body then never runs. The order of the values must follow AppRole.
        rows.append({app.id, app.name, app.detail.value_or(QString()), statusAppCpuText(app.cpuPercent),
                     statusAppLoadName(statusAppLoad(app.cpuPercent)), statusAppMeter(app, sort, scale),
                     formatByteCount(app.memoryBytes, {ByteCountStyle::memory, true}), app.quittablePID.has_value(),
                     status_->quitting().contains(app.id)});
    }
    apps_->setRows(std::move(rows));

    // The rows are in place before appsChanged, so a handler of the signal sees list and texts
    // from the same pass. An empty showAllTitle_ is what makes hasShowAll false.
    listTitle_ = statusAppListTitle(reading);
    placeholder_ = statusAppListPlaceholder(reading.has_value());
    showAllTitle_ = statusShowAllTitle(reading, status_ && status_->showsAllApps());
    Q_EMIT appsChanged();
}

void StatusPageModel::refreshSpeedCard()
{
    if (!status_) {
        speedCard_ = statusSpeedCard(SpeedTestState::idle(), std::nullopt, SpeedTestTool::networkQuality);
    } else {
        speedCard_ = statusSpeedCard(status_->speedTest(), status_->speedTestPeakMbps(), status_->speedTestTool());
    }
    QList<ValueRowsModel::Row> lines;
    // The order title, note, tone must match VerdictRole. A card without lines clears the list.
    for (const SpeedVerdict::Line& line : speedCard_.lines)
        lines.append({line.title, line.note, statusVerdictToneName(line.tone)});
    verdictLines_->setRows(std::move(lines));
    Q_EMIT speedCardChanged();
}

void StatusPageModel::pressTile(const QString& key)
{
    if (!status_)
        return;
    // The tiles are worked out again from the model's present state, so a press is judged by the
    // action that holds now and not by the row last shown. Only key and action are read from them;
    // the inputs not set here keep their defaults.
    StatusTileInputs inputs;
    inputs.reading = status_->reading();
    inputs.connection = status_->connection();
    inputs.memoryAction = status_->memoryAction();
    inputs.helperStatus = status_->helperStatus();
    inputs.speedTest = status_->speedTest();
    inputs.storage = storage_;
    for (const StatusTileContent& tile : statusTiles(inputs)) {
        // An unknown key, a tile without a button and a disabled button all end here without
        // effect.
        if (tile.key != key || !tile.action || tile.action->isDisabled)
            continue;
        switch (tile.action->command) {
        case StatusTileCommand::none:
            break;
        case StatusTileCommand::seeApps:
            seeApps();
            break;
        case StatusTileCommand::openSmartScan:
            Q_EMIT openRoute(QStringLiteral("smartScan"));
            break;
        case StatusTileCommand::startSpeedTest:
            status_->startSpeedTest();
            break;
        case StatusTileCommand::freeMemory:
            status_->freeMemory();
            break;
        case StatusTileCommand::turnOnHelper:
            status_->turnOnHelper();
            break;
        }
    }
}

void StatusPageModel::seeApps()
{
    // The sort is the model's, and its signal refreshes the rows. The mark below is set even
    // without a model.
    if (status_)
        status_->setSort(StatusSort::cpu);
    setListIsMarked(true);
    // Each press clears the mark on its own, so the first to end clears it.
    pendingMarks_.append(motionScheduler_(listMarkSeconds, [this] {
        // The first entry is the one ending, because all marks last equally long and so end in the
        // order they began. Presses at 0 and 0.5 seconds end at 1.2 and 1.7: the first clears the
        // mark, the second finds it cleared and signals nothing. The scheduler must call back
        // later, not during its own call, since the entry is appended only after it returns.
        pendingMarks_.removeFirst();
        setListIsMarked(false);
    }));
}

void StatusPageModel::setListIsMarked(bool marked)
{
    if (marked == listIsMarked_)
        return;
    listIsMarked_ = marked;
    Q_EMIT listIsMarkedChanged();
}

void StatusPageModel::toggleShowsAllApps()
{
    if (status_)
        status_->setShowsAllApps(!status_->showsAllApps());
}

void StatusPageModel::sortBy(const QString& sort)
{
    // A string that gives no sort key is ignored, and the current order stays.
    if (const std::optional<StatusSort> key = statusSortFromString(sort); key && status_)
        status_->setSort(*key);
}

void StatusPageModel::quit(const QString& appId)
{
    if (status_)
        status_->quitApp(appId);
}

void StatusPageModel::startSpeedTest()
{
    if (status_)
        status_->startSpeedTest();
}

void StatusPageModel::closeSpeedPanel()
{
    if (status_)
        status_->closeSpeedPanel();
}

void StatusPageModel::applicationBecameActive()
{
    // A hidden page does not ask, and showing it later calls start and not this.
    if (shown_ && status_)
        status_->refreshHelperStatus();
}

} // namespace corvane
