/*
 * Presents an ApplicationPermissionsViewModel to the QML page as texts, tiles and list rows. The
 * view model's signals drive it: each one rebuilds the parts that depend on it, then tells QML
 * through this object's own signals. The tile and row models are filled from here, and the row
 * model also backs the shown count. Without a view model the getters fall back to idle, empty or
 * zero values. Dates, the settings pane and the file manager are reached through the environment's
 * functions, which can be replaced.
 */
#include "ApplicationPermissionsPageModel.h"

#include "PermissionRowModels.h"
#include "access/FullDiskAccessChecking.h"
#include "access/FullDiskAccessSettingsOpener.h"
#include "platform/apps/FileManagerReveal.h"
#include "platform/concurrency/BackgroundWork.h"
#include "tools/permissions/ApplicationPermissionsPageTexts.h"
#include "ui/LastUsedPhrase.h"
#include "ui/MinuteTick.h"
#include "ui/PhaseName.h"

#include <QGuiApplication>
#include <QVariantMap>

#include <algorithm>

namespace corvane {
namespace {

using PageState = ApplicationPermissionsViewModel::State;

// Fills only the functions the caller left empty, so a caller may replace one, such as a fixed
// clock, and keep the rest. After this every function can be called without a test. The zone is
// not filled in here: refreshList falls back to the system's zone each time, so a later change of
// zone is picked up.
ApplicationPermissionsPageModel::Environment permissionsPageHost(ApplicationPermissionsPageModel::Environment given)
{
    if (!given.now)
        given.now = [] { return QDateTime::currentDateTime(); };
    if (!given.lastOpened)
        given.lastOpened = [](const QUrl& url) { return applicationLastOpenedDate(url); };
    if (!given.openPrivacySettings)
        given.openPrivacySettings = [] { (void)MacFullDiskAccessSettingsOpener().openFullDiskAccessSettings(); };
    if (!given.reveal)
        given.reveal = [](const QStringList& paths) { revealInFileManager(paths); };
    return given;
}

// At most this many apps' icons stand on a tile.
constexpr int permissionTileIconCount = 4;

} // namespace

ApplicationPermissionsPageModel::ApplicationPermissionsPageModel(QObject* parent)
    : ApplicationPermissionsPageModel(Environment{}, parent)
{
}

ApplicationPermissionsPageModel::ApplicationPermissionsPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(permissionsPageHost(std::move(environment)))
    , tiles_(new PermissionTileListModel(this))
    , rows_(new PermissionListRowModel(this))
{
    // "12 apps · 5 minutes ago" stays true while the start page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &ApplicationPermissionsPageModel::idleTagChanged);
    // No view model is set yet, so this lays out one tile per kind with a count of 0 and none
    // selected.
    refreshTiles();
    // With no application object, or one that is not a QGuiApplication, the cast gives null and
    // coming to the front starts no check from here.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                (void)applicationBecameActive();
        });
    }
}

ApplicationPermissionsPageModel::~ApplicationPermissionsPageModel() = default;

void ApplicationPermissionsPageModel::setViewModel(ApplicationPermissionsViewModel* viewModel)
{
    using VM = ApplicationPermissionsViewModel;
    // The callback makes all connections to the new view model and lists them in `made`. A false
    // result means there is nothing to announce, and the method ends without a refresh.
    const bool rebound = viewModel_.rebind(viewModel, [this](VM& model, ViewModelConnections& made) {
        made << connect(&model, &VM::stateChanged, this, &ApplicationPermissionsPageModel::stateDidChange);
        made << connect(&model, &VM::recordsChanged, this, [this] {
            Q_EMIT recordsChanged();
            refreshTiles();
            refreshList();
        });
        // The kind decides both which tile is marked as selected and which records are visible, so
        // both models are rebuilt. Search and sort touch only the list, and a tick only the marks
        // in the rows.
        made << connect(&model, &VM::selectedKindChanged, this, [this] {
            Q_EMIT kindChanged();
            refreshTiles();
            refreshList();
        });
        made << connect(&model, &VM::searchTextChanged, this, &ApplicationPermissionsPageModel::refreshList);
        made << connect(&model, &VM::sortChanged, this, &ApplicationPermissionsPageModel::refreshList);
        made << connect(&model, &VM::selectionChanged, this, &ApplicationPermissionsPageModel::refreshSelection);
        made << connect(&model, &VM::lastScanChanged, this, &ApplicationPermissionsPageModel::idleTagChanged);
    });
    if (!rebound)
        return;
    // Both models are refilled before the signals go out, so a handler of viewModelChanged already
    // finds the new view model's rows.
    refreshTiles();
    refreshList();
    Q_EMIT viewModelChanged();
    Q_EMIT idleTagChanged();
    // Called in place of a bare stateChanged, so that a view model that is already completed or
    // failed when it is set also fills in the card's values.
    stateDidChange();
    Q_EMIT recordsChanged();
    Q_EMIT kindChanged();
    Q_EMIT selectionChanged();
}

QString ApplicationPermissionsPageModel::idleTag() const
{
    return viewModel_ ? viewModel_->lastScanSummary() : QStringLiteral("never checked");
}

QString ApplicationPermissionsPageModel::phase() const
{
    const PageState state = viewModel_ ? viewModel_->stateCase() : PageState::Idle;
    // These four states are passed to phaseName as one group; isRevoking, isDone and
    // isRevokeFailed tell them apart for the page.
    static const QList<QStringList> aliases{{QStringLiteral("Ready"), QStringLiteral("Revoking"),
                                             QStringLiteral("Completed"), QStringLiteral("RevokeFailed")}};
    return phaseName(QVariant::fromValue(state), aliases);
}

bool ApplicationPermissionsPageModel::isRevoking() const
{
    return viewModel_ && viewModel_->stateCase() == PageState::Revoking;
}

bool ApplicationPermissionsPageModel::isDone() const
{
    return viewModel_ && viewModel_->stateCase() == PageState::Completed;
}

bool ApplicationPermissionsPageModel::isRevokeFailed() const
{
    return viewModel_ && viewModel_->stateCase() == PageState::RevokeFailed;
}

QString ApplicationPermissionsPageModel::doneSentence() const
{
    return permissions_page::doneSentence(doneCount());
}

bool ApplicationPermissionsPageModel::hasRecords() const
{
    // Looks at the records of every kind, so it can hold while the list of the chosen kind is
    // empty.
    return viewModel_ && !viewModel_->records().isEmpty();
}

QString ApplicationPermissionsPageModel::kindTitle() const
{
    return viewModel_ ? title(viewModel_->selectedKind()) : QString();
}

QString ApplicationPermissionsPageModel::kindDetail() const
{
    return viewModel_ ? detail(viewModel_->selectedKind()) : QString();
}

QString ApplicationPermissionsPageModel::kindSymbol() const
{
    return viewModel_ ? symbolName(viewModel_->selectedKind()) : QString();
}

bool ApplicationPermissionsPageModel::kindIsSensitive() const
{
    return viewModel_ && permissions_page::isSensitive(viewModel_->selectedKind());
}

int ApplicationPermissionsPageModel::shownCount() const
{
    // Counts the rows left after the kind and the search have been applied, as of the last
    // refreshList.
    return rows_->rowCount();
}

QString ApplicationPermissionsPageModel::emptyListText() const
{
    return permissions_page::emptyListText(viewModel_ ? viewModel_->searchText() : QString());
}

QString ApplicationPermissionsPageModel::rarelyOpenedNote() const
{
    return permissions_page::rarelyOpenedNote(rarelyOpenedCount_);
}

int ApplicationPermissionsPageModel::selectedCount() const
{
    return viewModel_ ? viewModel_->selectedCount() : 0;
}

QString ApplicationPermissionsPageModel::takeAwayTitle() const
{
    // The count covers ticks of every kind, so it can be higher than the number of ticked rows in
    // sight: 2 ticked here and 3 under another kind make 5.
    return permissions_page::takeAwayButtonTitle(selectedCount());
}

QString ApplicationPermissionsPageModel::revokeAlertTitle() const
{
    return permissions_page::revokeAlertTitle(selectedCount());
}

void ApplicationPermissionsPageModel::chooseKind(const QString& kind)
{
    if (viewModel_)
        viewModel_->setSelectedKindName(kind);
}

void ApplicationPermissionsPageModel::openPrivacySettings()
{
    environment_.openPrivacySettings();
}

void ApplicationPermissionsPageModel::reveal(const QString& path)
{
    // A row whose record has no application URL carries an empty path, and asking to reveal it
    // does nothing.
    if (!path.isEmpty())
        environment_.reveal({path});
}

QFuture<void> ApplicationPermissionsPageModel::applicationBecameActive()
{
    // Coming to the front matters only while the page waits for Full Disk Access, which the user
    // may just have granted in the system's settings. In any other state the returned future is
    // already finished.
    if (!viewModel_ || viewModel_->stateCase() != PageState::NeedsFullDiskAccess)
        return QtFuture::makeReadyFuture();
    // The question is asked on a background worker, so the page does not wait for the answer. The
    // task shares ownership of the checker, which therefore stays alive even if the view model is
    // replaced or destroyed before the answer comes.
    return runInBackgroundTracked<bool>(
        this, WorkPriority::userInitiated,
        [checker = viewModel_->sharedFullDiskAccessChecker()] { return checker->hasFullDiskAccess(); },
        [this](bool granted) {
            // The user may have left the gate meanwhile.
            if (granted && viewModel_ && viewModel_->stateCase() == PageState::NeedsFullDiskAccess)
                viewModel_->requestScan();
        });
}

void ApplicationPermissionsPageModel::stateDidChange()
{
    // The card's values are written only on reaching Completed or RevokeFailed and are left alone
    // in other states. After a take-back of 3 grants, doneCount_ is still 3 once
    // acknowledgeCompletion returns the view model to ready, so the card can keep its words while
    // it closes. They are set before stateChanged, so its handlers read the new values.
    if (isDone()) {
        doneCount_ = viewModel_->completedCount();
        cardIsFailure_ = false;
    } else if (isRevokeFailed()) {
        revokeFailure_ = viewModel_->failureMessage();
        cardIsFailure_ = true;
    }
    Q_EMIT stateChanged();
}

void ApplicationPermissionsPageModel::refreshTiles()
{
    QList<PermissionTileRow> tiles;
    // Every kind in tileOrder() gets a tile, even with no records or no view model, so the number
    // and order of the tiles do not depend on a read.
    for (const ApplicationPermissionKind kind : permissions_page::tileOrder()) {
        PermissionTileRow tile;
        tile.kind = toString(kind);
        tile.title = title(kind);
        tile.symbolName = symbolName(kind);
        tile.isSensitive = permissions_page::isSensitive(kind);
        tile.isSelected = viewModel_ && viewModel_->selectedKind() == kind;
        if (viewModel_) {
            for (const ApplicationPermissionRecord& record : viewModel_->records()) {
                if (record.kind != kind)
                    continue;
                // The running count also limits the icons: with 6 records of a kind, the first 4
                // in records() order give icons and the count still ends at 6. The search and the
                // list's sort order have no effect on tiles.
                if (tile.count < permissionTileIconCount) {
                    tile.icons.append(QVariantMap{
                        {QStringLiteral("id"), record.id()},
                        {QStringLiteral("applicationURL"),
                         record.applicationURL ? record.applicationURL->toString() : QString()},
                        {QStringLiteral("bundleIdentifier"), record.bundleIdentifier.value_or(QString())},
                    });
                }
                ++tile.count;
            }
        }
        // The status word and the label need the final count, so they come after the loop over the
        // records.
        tile.statusWord = permissions_page::tileStatusWord(kind, tile.count);
        tile.accessibilityLabel = permissions_page::tileAccessibilityLabel(kind, tile.count);
        tiles.append(tile);
    }
    tiles_->setRows(tiles);
}

void ApplicationPermissionsPageModel::refreshList()
{
    QList<PermissionListRow> rows;
    int rarelyOpened = 0;
    if (viewModel_) {
        // The moment and the zone are read once per refresh, so all rows are measured against the
        // same now.
        const QDateTime now = environment_.now();
        const QTimeZone zone = environment_.zone.value_or(QTimeZone::systemTimeZone());
        const QSet<QString>& selected = viewModel_->selectedRecordIDs();
        for (const ApplicationPermissionRecord& record : viewModel_->visibleRecords()) {
            // One read of the app's last-opened date serves the subtitle and the note.
            const std::optional<QDateTime> lastOpened =
                record.applicationURL ? environment_.lastOpened(*record.applicationURL) : std::nullopt;
            // A record without an application URL is judged here with no date at all, just like an
            // app whose last opening is unknown.
            if (permissions_page::isRarelyOpened(lastOpened, now))
                ++rarelyOpened;
            PermissionListRow row;
            row.recordID = record.id();
            row.displayName = record.displayName;
            row.subtitle = permissions_page::rowSubtitle(record, lastUsedPhrase(lastOpened, now, zone));
            row.tooltip = permissions_page::rowTooltip(record);
            row.sinceText = permissions_page::sinceText(record).value_or(QString());
            row.canReset = record.canReset();
            // The mark is a copy made at this moment; refreshSelection brings it up to date when
            // ticks change later.
            row.isSelected = selected.contains(row.recordID);
            if (record.applicationURL) {
                row.applicationURL = record.applicationURL->toString();
                row.applicationPath = record.applicationURL->toLocalFile();
            }
            row.bundleIdentifier = record.bundleIdentifier.value_or(QString());
            rows.append(row);
        }
    }
    // The rows and the count are stored before listChanged, because shownCount and
    // rarelyOpenedNote read them when QML asks again.
    rows_->setRows(rows);
    rarelyOpenedCount_ = rarelyOpened;
    Q_EMIT listChanged();
}

void ApplicationPermissionsPageModel::refreshSelection()
{
    // Works on a copy of the present rows and changes only their marks, so a tick neither asks for
    // the last-opened dates again nor alters the order or the rarely opened count.
    QList<PermissionListRow> rows = rows_->rows();
    const QSet<QString> selected = viewModel_ ? viewModel_->selectedRecordIDs() : QSet<QString>();
    for (PermissionListRow& row : rows)
        row.isSelected = selected.contains(row.recordID);
    rows_->setRows(rows);
    Q_EMIT selectionChanged();
}

} // namespace corvane
