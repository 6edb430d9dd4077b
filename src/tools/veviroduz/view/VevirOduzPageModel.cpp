/*
 * Turns the state of the tool's view model into what the page binds to: its phase, texts, trail,
 * rows and slices. Most signals of the view model are gathered into one, changed, which also
 * refreshes the trail, the status line's clock and the rows held for a fading map. A new listing
 * drops the cached items, slices and tick column, and they are made again when next read. The
 * drawing style lives in the user defaults instead, whose change signal brings it back to the
 * page. User actions go the other way, through to the view model.
 */
#include "tools/veviroduz/view/VevirOduzPageModel.h"

#include "platform/foundation/UserDefaults.h"
#include "tools/veviroduz/view/SpaceMapRowsModel.h"
#include "tools/veviroduz/view/SpaceMapSlice.h"
#include "tools/veviroduz/view/VevirOduzBreadcrumbListModel.h"
#include "tools/veviroduz/view/VevirOduzItemListModel.h"
#include "tools/veviroduz/view/VevirOduzPageTexts.h"
#include "ui/LFFolderKind.h"

#include <QAbstractItemModel>
#include <QTimer>

#include <algorithm>

#include <optional>
#include <span>

namespace corvane {
namespace {

// One row per folder of the trail: its path, its title and whether it is the folder on screen.
QList<ValueRowsModel::Row> spaceMapCrumbRows(const QList<VevirOduzBreadcrumb>& crumbs, const QString& current)
{
    QList<ValueRowsModel::Row> rows;
    for (const VevirOduzBreadcrumb& crumb : crumbs)
        rows.append({crumb.relativePath, crumb.title, crumb.relativePath == current});
    return rows;
}

} // namespace

// An empty environment: the time then comes from the view model or the system, and the zone from
// the system.
VevirOduzPageModel::VevirOduzPageModel(QObject* parent)
    : VevirOduzPageModel(Environment{}, parent)
{
}

VevirOduzPageModel::VevirOduzPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , crumbs_(ValueRowsModel::forRoles<CrumbRole>(this))
    , hiddenCrumbs_(ValueRowsModel::forRoles<CrumbRole>(this))
    , rows_(new SpaceMapRowsModel(this))
    , held_(new VevirOduzItemListModel(this))
    , heldRows_(new SpaceMapRowsModel(this))
    , statusLineClock_(new QTimer(this))
{
    statusLineClock_->setObjectName(QStringLiteral("statusLineClock"));
    // One minute, so a phrase about the map's age is read again while nothing else on the page
    // changes.
    statusLineClock_->setInterval(60 * 1000);
    connect(statusLineClock_, &QTimer::timeout, this, &VevirOduzPageModel::statusLineChanged);
    connect(this, &VevirOduzPageModel::changed, this, &VevirOduzPageModel::statusLineChanged);
    // Only a map with a date has a phrase that ages.
    connect(this, &VevirOduzPageModel::changed, this, [this] {
        // Starting a running timer begins its minute anew. Nothing is lost by that, as the same
        // change has the status line read again.
        if (viewModel_ && viewModel_->mappedAt())
            statusLineClock_->start();
        else
            statusLineClock_->stop();
    });
    // The style is part of the drawing's identity, so a new style means a new drawing.
    connect(this, &VevirOduzPageModel::styleChanged, this, &VevirOduzPageModel::drawingChanged);
    // The trail follows the folder shown, which every change of the page announces.
    connect(this, &VevirOduzPageModel::changed, this, &VevirOduzPageModel::refreshCrumbs);
    heldRows_->setItems(held_);
    connect(this, &VevirOduzPageModel::changed, this, [this] {
        holdRowsOnLeavingMap(viewModel_ ? viewModel_->entries() : QList<VevirOduzItem>(), hasTickColumn());
    });
}

VevirOduzPageModel::~VevirOduzPageModel() = default;

// Swaps the view model, null included, connects the page to the new one and announces everything
// as changed. When nothing was rebound, nothing is announced.
void VevirOduzPageModel::setViewModel(VevirOduzToolViewModel* viewModel)
{
    // What the map showed, for the face that fades out when the page lets go of it.
    const QList<VevirOduzItem> shown = viewModel_ ? viewModel_->entries() : QList<VevirOduzItem>();
    // Read along with the rows before the swap, as afterwards the old view model is no longer at
    // hand.
    const bool hadTickColumn = hasTickColumn();
    const bool rebound =
        viewModel_.rebind(viewModel, [this](VevirOduzToolViewModel& model, ViewModelConnections& made) {
            using Model = VevirOduzToolViewModel;
            const auto announce = [this] { Q_EMIT changed(); };
            for (auto signal :
                 {&Model::stateChanged, &Model::persistenceStateChanged, &Model::volumeChanged, &Model::mapChanged,
                  &Model::selectedDirectoryChanged, &Model::mappedAtChanged, &Model::lastMappedAtChanged,
                  &Model::selectionChanged, &Model::moveReceiptChanged, &Model::operationErrorChanged})
                made.append(connect(&model, signal, this, announce));
            // The folder's path is in the drawing's identity, so this signal has to announce the
            // drawing as well as the page.
            made.append(connect(&model, &Model::selectedDirectoryChanged, this, &VevirOduzPageModel::drawingChanged));
            // Once per listing: a listing that leaves out rows here and there removes them range
            // by range, and every announcement makes the page read all the items again.
            const auto listed = [this] {
                // Dropped before the signals go out, so that a reader answering them gets values
                // made from the new listing.
                items_.reset();
                tileSlices_.reset();
                mapSlices_.reset();
                hasTickColumn_.reset();
                Q_EMIT itemsChanged();
                Q_EMIT folderSummaryChanged();
            };
            made.append(connect(&model, &Model::entriesChanged, this, listed));
            made.append(connect(&model, &Model::mapChanged, this, listed));
            made.append(connect(&model, &Model::folderReadingChanged, this, &VevirOduzPageModel::folderSummaryChanged));
        });
    if (!rebound)
        return;
    // Has to come before changed is sent: that signal's own handler would hold the new view
    // model's rows. This call already notes that the map is gone, so the handler then finds
    // nothing to do.
    holdRowsOnLeavingMap(shown, hadTickColumn);
    rows_->setItems(viewModel_ ? viewModel_->entryModel() : nullptr);
    Q_EMIT viewModelChanged();
    Q_EMIT changed();
    Q_EMIT drawingChanged();
    items_.reset();
    tileSlices_.reset();
    mapSlices_.reset();
    hasTickColumn_.reset();
    Q_EMIT itemsChanged();
    Q_EMIT folderSummaryChanged();
}

// Keeps the rows of a map at the moment the page stops showing it, for the face that fades out.
// Any other call only notes whether a map is shown, so later changes leave the held rows as they
// are.
void VevirOduzPageModel::holdRowsOnLeavingMap(const QList<VevirOduzItem>& shown, bool hadTickColumn)
{
    const bool showsMap = phase() == QLatin1String("map");
    if (showedMap_ && !showsMap) {
        held_->setRows(shown);
        heldTickColumn_ = hadTickColumn;
    }
    showedMap_ = showsMap;
}

UserDefaults* VevirOduzPageModel::defaults() const
{
    return defaults_;
}

// Follows another store, or none. The old store's connection is cut first, so its changes no
// longer reach the page.
void VevirOduzPageModel::setDefaults(UserDefaults* defaults)
{
    if (defaults_ == defaults)
        return;
    disconnect(defaultsConnection_);
    defaults_ = defaults;
    if (defaults_) {
        defaultsConnection_ = connect(defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
            // The store reports every key it holds; the others have no bearing on the drawing.
            if (key == QLatin1String(styleKey))
                Q_EMIT styleChanged();
        });
    }
    Q_EMIT defaultsChanged();
    // The new store may hold another style, so the style is announced without comparing.
    Q_EMIT styleChanged();
}

// Picks the face the page shows. A scan is looked at before the map, so scanning again while a map
// is still there shows the scan. Any other state without a map is the welcome face.
QString VevirOduzPageModel::phase() const
{
    if (!viewModel_)
        return QStringLiteral("welcome");
    const VevirOduzToolViewModel::State state = viewModel_->stateCase();
    if (state == VevirOduzToolViewModel::State::preparing || state == VevirOduzToolViewModel::State::scanning)
        return QStringLiteral("scanning");
    return viewModel_->hasMap() ? QStringLiteral("map") : QStringLiteral("welcome");
}

// Needs a map and at least one thing to tell: a selection, a move's receipt or an error.
bool VevirOduzPageModel::showsBottomBar() const
{
    return viewModel_ && viewModel_->hasMap()
        && (viewModel_->selectedCount() > 0 || viewModel_->hasMoveReceipt() || viewModel_->hasOperationError());
}

QString VevirOduzPageModel::diskTitle() const
{
    return vevir_oduz_page::folderTitle(viewModel_ ? viewModel_->volume() : std::nullopt);
}

QString VevirOduzPageModel::introSubtitle() const
{
    return vevir_oduz_page::introSubtitle(viewModel_ ? viewModel_->volume() : std::nullopt);
}

// Worded from the last mapping's time as seen now, in the environment's zone if it names one.
QString VevirOduzPageModel::idleTag() const
{
    return vevir_oduz_page::idleTag(viewModel_ ? viewModel_->lastMappedAt() : std::nullopt, pageNow(),
                                    environment_.zone.value_or(QTimeZone::systemTimeZone()));
}

double VevirOduzPageModel::foundBytes() const
{
    // Narrower than the scanning phase, which includes preparing: until the scan itself runs, the
    // figure is 0.
    const bool scanning = viewModel_ && viewModel_->stateCase() == VevirOduzToolViewModel::State::scanning;
    return scanning ? double(viewModel_->discoveredBytes()) : 0.0;
}

QString VevirOduzPageModel::scanningDetail() const
{
    // As with the bytes found, a count is passed on only during the scan itself, not while it is
    // prepared.
    const bool scanning = viewModel_ && viewModel_->stateCase() == VevirOduzToolViewModel::State::scanning;
    return vevir_oduz_page::scanningDetail(scanning ? viewModel_->scannedItemCount() : 0);
}

QString VevirOduzPageModel::currentLocation() const
{
    const QString message = viewModel_ ? viewModel_->statusMessage() : QString();
    // The fallback keeps the line from being blank before the view model has a message.
    return message.isEmpty() ? QStringLiteral("Preparing the fast filesystem reader…") : message;
}

QString VevirOduzPageModel::statusLine() const
{
    if (!viewModel_)
        return {};
    return vevir_oduz_page::statusLine(viewModel_->mappedTotalBytes(), viewModel_->mappedFolderCount(),
                                       viewModel_->persistenceState().current, viewModel_->mappedAt(), pageNow(),
                                       environment_.zone.value_or(QTimeZone::systemTimeZone()));
}

// Splits the view model's trail into the crumbs shown and those tucked away, each list marking the
// current folder. Without a view model both are emptied, so no crumb of the old map stays behind.
void VevirOduzPageModel::refreshCrumbs()
{
    if (!viewModel_) {
        crumbs_->setRows({});
        hiddenCrumbs_->setRows({});
        return;
    }
    const auto trail = vevir_oduz_page::crumbTrail(viewModel_->breadcrumbs());
    const QString current = viewModel_->selectedDirectoryPath();
    crumbs_->setRows(spaceMapCrumbRows(trail.shown, current));
    hiddenCrumbs_->setRows(spaceMapCrumbRows(trail.hidden, current));
}

bool VevirOduzPageModel::crumbsCollapsed() const
{
    return viewModel_ && vevir_oduz_page::crumbTrail(viewModel_->breadcrumbs()).collapsed;
}

// The style as stored, Rings when there is no store or nothing is stored yet. The text may be one
// the page doesn't know; style() is what the drawing goes by.
QString VevirOduzPageModel::styleRawValue() const
{
    if (!defaults_)
        return QStringLiteral("Rings");
    return defaults_->stringValue(QLatin1String(styleKey)).value_or(QStringLiteral("Rings"));
}

void VevirOduzPageModel::setStyleRawValue(const QString& value)
{
    // Compared with the fallback too, so choosing Rings while nothing is stored writes nothing.
    if (!defaults_ || styleRawValue() == value)
        return;
    // The store announces the change.
    defaults_->setValue(QLatin1String(styleKey), value);
}

QString VevirOduzPageModel::style() const
{
    return vevir_oduz_page::mapStyle(styleRawValue());
}

// Made of the style and the folder, so it is read again after either changes.
QString VevirOduzPageModel::drawingIdentity() const
{
    return vevir_oduz_page::drawingIdentity(style(), viewModel_ ? viewModel_->selectedDirectoryPath() : QString());
}

QString VevirOduzPageModel::drawingHint() const
{
    return vevir_oduz_page::drawingHint(style());
}

// These are the values that get stored, so renaming one would leave a saved choice without its
// option.
QStringList VevirOduzPageModel::styleOptions() const
{
    return {QStringLiteral("Rings"), QStringLiteral("Bubbles"), QStringLiteral("Tiles")};
}

QList<SpaceMapItemValue> VevirOduzPageModel::items() const
{
    // A list the page holds is read again at each use of it (its length, each row), so the values
    // are made once a listing and handed out shared.
    if (!items_) {
        // Made before the view model is looked at, so a page without one keeps an empty list
        // instead of trying again at each read.
        items_.emplace();
        if (viewModel_) {
            const QList<VevirOduzItem>& entries = viewModel_->entries();
            items_->reserve(entries.size());
            for (const VevirOduzItem& item : entries)
                items_->append(SpaceMapItemValue(item));
        }
    }
    return *items_;
}

QAbstractItemModel* VevirOduzPageModel::rows() const
{
    return rows_;
}

QAbstractItemModel* VevirOduzPageModel::heldRows() const
{
    return heldRows_;
}

// Whether any row can be ticked, found once a listing; an empty folder has no tick column.
bool VevirOduzPageModel::hasTickColumn() const
{
    // Without a view model the answer is that of the rows held, so the fading map keeps its
    // layout.
    if (!viewModel_)
        return heldTickColumn_;
    if (!hasTickColumn_) {
        const QList<VevirOduzItem>& entries = viewModel_->entries();
        hasTickColumn_ = std::any_of(entries.cbegin(), entries.cend(),
                                     [this](const VevirOduzItem& item) { return viewModel_->canSelect(item); });
    }
    return *hasTickColumn_;
}

// Tiles and map have a cache each, as their limits differ.
QList<SpaceMapSliceValue> VevirOduzPageModel::tileSlices() const
{
    return slicesOf(tileSlices_, tileSliceLimit);
}

QList<SpaceMapSliceValue> VevirOduzPageModel::mapSlices() const
{
    return slicesOf(mapSlices_, mapSliceLimit);
}

// Fills the given cache on first use and hands it out. The cache doesn't remember its limit, so
// each one must be used with the same limit throughout.
const QList<SpaceMapSliceValue>& VevirOduzPageModel::slicesOf(std::optional<QList<SpaceMapSliceValue>>& cached,
                                                              int limit) const
{
    if (!cached) {
        cached.emplace();
        if (viewModel_) {
            const QList<VevirOduzItem>& entries = viewModel_->entries();
            // The span only looks into the view model's list; the values appended are what the
            // page keeps.
            for (const SpaceMapSlice& slice : SpaceMapSlice::slices(
                     std::span<const VevirOduzItem>(entries.constData(), size_t(entries.size())), limit))
                cached->append(SpaceMapSliceValue(slice));
        }
    }
    return *cached;
}

QString VevirOduzPageModel::folderTitle() const
{
    // Without a node for the current folder in the map, the title is the disk's.
    if (viewModel_ && viewModel_->hasCurrentFolderNode())
        return viewModel_->currentFolderName();
    return diskTitle();
}

QString VevirOduzPageModel::folderTitleKind() const
{
    // The kind goes by the title shown and the path together, and the path is empty without a view
    // model.
    return toString(folderKindFor(folderTitle(), viewModel_ ? viewModel_->selectedDirectoryPath() : QString()));
}

QString VevirOduzPageModel::folderDetail() const
{
    if (!viewModel_)
        return vevir_oduz_page::folderDetail(0, 0);
    return vevir_oduz_page::folderDetail(viewModel_->currentFolderBytes(), viewModel_->entries().size());
}

double VevirOduzPageModel::folderBytes() const
{
    return viewModel_ ? double(viewModel_->currentFolderBytes()) : 0;
}

QString VevirOduzPageModel::emptyFolderText() const
{
    // With no view model nothing has been listed, which is what pending says.
    return vevir_oduz_page::emptyFolderText(viewModel_ ? viewModel_->folderReading() : VevirOduzFolderReading::pending);
}

QString VevirOduzPageModel::startOverMessage() const
{
    return vevir_oduz_page::startOverMessage(viewModel_ ? viewModel_->selectedCount() : 0);
}

// The stored text of the route that clears the item, or empty when this edition doesn't offer one.
// Without a view model the edition counts as direct.
QString VevirOduzPageModel::handOffRoute(const SpaceMapItemValue& item) const
{
    const VevirOduzItem& made = item.item();
    const DistributionEdition edition = viewModel_ ? viewModel_->edition() : DistributionEdition::direct;
    // The route is read only after offersHandOff has said yes, since an item may have none.
    return vevir_oduz_page::offersHandOff(made.handoff, edition) ? toString(*made.handoff) : QString();
}

// Names what a click on the item would do, so the page can tell beforehand; clickOnMap acts on the
// same answer. Without a view model the item counts as one that can't be selected.
QString VevirOduzPageModel::mapClick(const SpaceMapItemValue& item) const
{
    const VevirOduzItem& made = item.item();
    const bool canSelect = viewModel_ && viewModel_->canSelectItem(made.id);
    switch (vevir_oduz_page::mapClick(made, canSelect)) {
    case vevir_oduz_page::MapClick::toggle:
        return QStringLiteral("toggle");
    case vevir_oduz_page::MapClick::open:
        return QStringLiteral("open");
    case vevir_oduz_page::MapClick::nothing:
        break;
    }
    return QStringLiteral("nothing");
}

void VevirOduzPageModel::clickOnMap(const SpaceMapItemValue& item)
{
    if (!viewModel_)
        return;
    // Compared by text, so these words must stay the same as those mapClick returns.
    const QString action = mapClick(item);
    if (action == QLatin1String("toggle"))
        viewModel_->toggleItem(item.id());
    else if (action == QLatin1String("open"))
        openFolder(item.relativePath());
}

void VevirOduzPageModel::openFolder(const QString& relativePath)
{
    if (!viewModel_)
        return;
    // Set before the folder is opened, so the drawing already knows whether to animate when the
    // new folder is announced. The other ways of moving keep this order too.
    setAnimatesFolderChange(true);
    viewModel_->openDirectory(relativePath);
}

void VevirOduzPageModel::openCrumb(const QString& relativePath)
{
    if (!viewModel_)
        return;
    // A jump along the trail is shown without animation, unlike opening a folder or going back and
    // forward.
    setAnimatesFolderChange(false);
    viewModel_->openDirectory(relativePath);
}

void VevirOduzPageModel::goBack()
{
    if (!viewModel_)
        return;
    setAnimatesFolderChange(true);
    viewModel_->goBack();
}

void VevirOduzPageModel::goForward()
{
    if (!viewModel_)
        return;
    setAnimatesFolderChange(true);
    viewModel_->goForward();
}

// Starts over if no items are selected and says whether the matter is settled. False means nothing
// was done because a selection would be lost; without a view model there is nothing to start over,
// which counts as settled.
bool VevirOduzPageModel::startOverAtOnce()
{
    if (!viewModel_)
        return true;
    if (viewModel_->selectedCount() > 0)
        return false;
    viewModel_->startOver();
    return true;
}

// The environment's clock comes first, then the view model's, then the system's. The idle tag and
// the status line both take their time from here, so their phrases agree.
QDateTime VevirOduzPageModel::pageNow() const
{
    if (environment_.now)
        return environment_.now();
    return viewModel_ ? viewModel_->now() : QDateTime::currentDateTime();
}

void VevirOduzPageModel::setAnimatesFolderChange(bool animates)
{
    // Staying with the same setting announces nothing; the move to another folder announces the
    // drawing by itself.
    if (animatesFolderChange_ == animates)
        return;
    animatesFolderChange_ = animates;
    Q_EMIT drawingChanged();
}

} // namespace corvane
