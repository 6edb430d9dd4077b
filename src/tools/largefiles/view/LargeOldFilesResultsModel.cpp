/*
 * Presents the results as age sections of tiles and turns clicks, section buttons and drag
 * selection into changes of the view model's ticks. The ticks live in the view model: an action
 * here changes them there, and its signals lead back to rebuildSections, which updates tiles,
 * buttons and rows. Two stale flags tell that rebuild how much to redo: one for the list of
 * sections, one for records loaded again under the same ids. For drag selection, tile frames are
 * worked out on a worker from a snapshot of the shown records. A serial number raised whenever
 * files move makes earlier frames count as outdated.
 */
#include "tools/largefiles/view/LargeOldFilesResultsModel.h"

#include "platform/concurrency/BackgroundRelease.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/RemovingPhrase.h"
#include "tools/largefiles/LargeOldAgeGroup.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/LargeOldRecordValues.h"
#include "tools/largefiles/LargeOldRemovalMessage.h"
#include "tools/largefiles/LargeOldTileTexts.h"
#include "tools/largefiles/view/LargeOldResultsRules.h"
#include "tools/largefiles/view/LargeOldSectionTiles.h"
#include "ui/quick/LFDragSelection.h"

#include <QRectF>

#include <algorithm>
#include <memory>
#include <utility>

namespace corvane {

namespace {

// Every tile's frame, for the sections laid out in full whose tops `gridTops` holds.
DragSelection::Frames largeOldTileFrames(const QHash<QString, QList<FileInventoryRecord>>& sections,
                                         const QVariantMap& gridTops, qreal left, int columns, qreal cellWidth,
                                         qreal cellHeight, qreal spacing)
{
    DragSelection::Frames frames;
    // Also keeps the division and remainder below from dividing by zero.
    if (columns < 1)
        return frames;
    // Goes by the tops, not the sections: a section without a top gets no frames, and a top whose
    // section has gone is skipped.
    for (auto top = gridTops.cbegin(); top != gridTops.cend(); ++top) {
        const auto records = sections.constFind(top.key());
        if (records == sections.cend())
            continue;
        const qreal gridTop = top.value().toReal();
        for (qsizetype position = 0; position < records->size(); ++position) {
            const qsizetype column = position % columns;
            const qsizetype line = position / columns;
            frames.insert_or_assign(records->at(position).id,
                                    QRectF(left + qreal(column) * (cellWidth + spacing),
                                           gridTop + qreal(line) * (cellHeight + spacing), cellWidth, cellHeight));
        }
    }
    return frames;
}

// Whether two rows agree before the columns that move with the ticks.
bool largeOldRowsAgreeBefore(const QList<LargeOldSectionRows::Row>& left, const QList<LargeOldSectionRows::Row>& right,
                             qsizetype tickColumn)
{
    // Compares only the columns before `tickColumn`, so a section button that turned does not
    // count as a change of the sections.
    if (left.size() != right.size())
        return false;
    for (qsizetype row = 0; row < left.size(); ++row) {
        const LargeOldSectionRows::Row& one = left[row];
        const LargeOldSectionRows::Row& other = right[row];
        // Rows that share their storage are equal, which spares comparing their values.
        if (one.constData() == other.constData())
            continue;
        // A row too short to hold the compared columns counts as different; reading on would run
        // past its end.
        if (one.size() < tickColumn || other.size() < tickColumn)
            return false;
        for (qsizetype column = 0; column < tickColumn; ++column) {
            if (one[column] != other[column])
                return false;
        }
    }
    return true;
}

// Up to this many ticks are sorted for the band; more are picked from the loaded ids in order.
constexpr qsizetype largeOldSortedTickLimit = 256;

} // namespace

LargeOldFilesResultsModel::LargeOldFilesResultsModel(QObject* parent)
    : QObject(parent)
    , sections_(new LargeOldSectionRows(this))
{
}

QObject* LargeOldFilesResultsModel::viewModelObject() const
{
    return viewModel_.data();
}

void LargeOldFilesResultsModel::setViewModelObject(QObject* object)
{
    setViewModel(qobject_cast<LargeOldFilesViewModel*>(object));
}

void LargeOldFilesResultsModel::setViewModel(LargeOldFilesViewModel* viewModel)
{
    // Setting the same view model again must not connect a second time, or each signal would be
    // handled twice.
    if (viewModel == viewModel_)
        return;
    // Cuts the lambdas too, as they were connected with this object as their context.
    if (viewModel_)
        disconnect(viewModel_, nullptr, this, nullptr);
    viewModel_ = viewModel;
    // Both flags are set before any signal goes out, so a listener that calls back into
    // shownSections gets the new view model's sections, not the old ones.
    rowsStale_ = true;
    sectionsStale_ = true;
    if (viewModel_) {
        connect(viewModel_, &LargeOldFilesViewModel::derivedRecordsChanged, this, [this] {
            sectionsStale_ = true;
            refreshSections();
        });
        connect(viewModel_, &LargeOldFilesViewModel::selectionChanged, this, &LargeOldFilesResultsModel::refreshTicks);
        // Only marks the rows; the next rebuild, whatever sets it off, makes the tiles again and
        // clears the flag.
        connect(viewModel_, &LargeOldFilesViewModel::recordsChanged, this, [this] { rowsStale_ = true; });
        // The ticks stay as they are: only the section buttons turn.
        connect(viewModel_, &LargeOldFilesViewModel::removalProgressLineChanged, this,
                &LargeOldFilesResultsModel::removalProgressLineChanged);
        // The running removal changes the section buttons, so the rows are rebuilt, but
        // sectionsChanged goes out only if more than the buttons differs.
        connect(viewModel_, &LargeOldFilesViewModel::isMovingToTrashChanged, this, [this] {
            Q_EMIT isMovingToTrashChanged();
            Q_EMIT actionBarChanged();
            if (rebuildSections())
                Q_EMIT sectionsChanged();
        });
        // These join the handlers above. Qt calls slots in the order they were connected, so on
        // derivedRecordsChanged the sections are rebuilt before headerChanged goes out.
        for (const auto signal :
             {&LargeOldFilesViewModel::recordsChanged, &LargeOldFilesViewModel::queryChanged,
              &LargeOldFilesViewModel::sessionsChanged, &LargeOldFilesViewModel::selectedSessionIDChanged,
              &LargeOldFilesViewModel::derivedRecordsChanged})
            connect(viewModel_, signal, this, &LargeOldFilesResultsModel::headerChanged);
    }
    Q_EMIT viewModelChanged();
    Q_EMIT headerChanged();
    Q_EMIT isMovingToTrashChanged();
    Q_EMIT removalProgressLineChanged();
    refreshSections();
    // Sent whatever refreshSections found: two view models can have equal sections and yet
    // different ticks.
    Q_EMIT selectionChanged();
    Q_EMIT actionBarChanged();
}

void LargeOldFilesResultsModel::setShowsRecent(bool shows)
{
    if (shows == showsRecent_)
        return;
    showsRecent_ = shows;
    Q_EMIT showsRecentChanged();
    // foldsLastMonth depends on this flag, so the sections are announced although none was
    // rebuilt.
    Q_EMIT sectionsChanged();
}

void LargeOldFilesResultsModel::refreshSections()
{
    // Sections equal to the ones shown are not announced again.
    if (!rebuildSections())
        return;
    Q_EMIT sectionsChanged();
    Q_EMIT selectionChanged();
    Q_EMIT actionBarChanged();
}

void LargeOldFilesResultsModel::refreshTicks()
{
    // The result leaves out changes of ticks and buttons, so it decides on sectionsChanged alone;
    // the two signals below go out in either case.
    if (rebuildSections())
        Q_EMIT sectionsChanged();
    Q_EMIT selectionChanged();
    Q_EMIT actionBarChanged();
}

// Brings tiles, buttons and rows in line with the view model and returns whether the sections
// themselves changed: their files, their headings or the sticky note. Changed ticks alone give
// false. It sends none of this object's signals itself, so each caller announces what it needs.
bool LargeOldFilesResultsModel::rebuildSections()
{
    // The sections change only with the list; a tick or the removal's start reads them again.
    if (sectionsStale_) {
        // The old list can hold thousands of records, so it is swapped out and handed on for
        // release instead of being destroyed here. Without a view model an empty list takes its
        // place, and all sections go.
        releaseInBackground(std::make_shared<QList<LargeOldAgeSection>>(
            std::exchange(derivedSections_, viewModel_ ? viewModel_->derivedSections() : QList<LargeOldAgeSection>())));
        sectionsStale_ = false;
    }
    const QList<LargeOldAgeSection>& derived = derivedSections_;
    const QSet<QString> selected = viewModel_ ? viewModel_->selectedRecordIDs() : QSet<QString>();
    const LargeOldTileTextsByID texts = viewModel_ ? viewModel_->tileTexts() : LargeOldTileTextsByID();
    const bool moving = viewModel_ && viewModel_->isMovingToTrash();
    // Roles count from Qt::UserRole + 1, so the subtraction gives a column. This relies on
    // SectionRole keeping the order in which the loop fills a row, where the button's title is at
    // index 7 and columns 0 to 6 come before it.
    constexpr qsizetype sectionTickColumn = qsizetype(SectionRole::buttonTitle) - (Qt::UserRole + 1);

    // Records loaded again may read otherwise under the same ids: their tiles are made again.
    const bool reloaded = rowsStale_;
    bool filesMoved = false;
    QHash<QString, LargeOldSectionTiles*> tileModels;
    QList<LargeOldSectionRows::Row> sections;
    for (const LargeOldAgeSection& section : std::as_const(derived)) {
        const QString group = toString(section.group);
        // Taking the tiles out keeps one tile model per group across rebuilds, and whatever is
        // left in recordRows_ after the loop belongs to sections that went.
        LargeOldSectionTiles* tiles = recordRows_.take(group);
        if (!tiles) {
            tiles = new LargeOldSectionTiles(this);
            filesMoved = true;
        }
        // show stands first on purpose: after `filesMoved ||` it would be skipped once one section
        // had moved, and the later ones would keep old tiles.
        filesMoved = tiles->show(section.records, texts, selected, reloaded) || filesMoved;
        tileModels.insert(group, tiles);

        const LargeOldAgeHeading title = heading(section.group);
        // Built from ticks and removal state, so its title and state can differ at each rebuild
        // while the columns before them stay equal.
        const LargeOldSectionButton button = sectionButtons_.button(group, section.records, selected, moving);
        sections.append({group, title.lead, title.accent, formatByteCount(largeOldSectionSize(section.records)),
                         largeOldFileCountText(section.records.size()), int(section.records.size()),
                         QVariant::fromValue<QObject*>(tiles), button.title(), button.isEnabled});
    }
    // A section that disappeared moves files too, though no remaining section reports it.
    filesMoved = filesMoved || !recordRows_.isEmpty();
    sectionButtons_.keepOnly(QSet<QString>(tileModels.keyBegin(), tileModels.keyEnd()));
    // The serial is part of what publishTileFrames compares, so frames are worked out again even
    // when the layout has kept its numbers.
    if (filesMoved)
        ++rowsSerial_;
    rowsStale_ = false;
    // Must come before setRows, which replaces the rows compared against here.
    bool changed = filesMoved || !largeOldRowsAgreeBefore(sections, sections_->rows(), sectionTickColumn);
    const bool showsNote = largeOldShowsStickyNote(derived);
    changed = changed || showsNote != showsStickyNote_;
    showsStickyNote_ = showsNote;
    // The sections that went let go of their records, and lend their tiles, before they go.
    const QHash<QString, LargeOldSectionTiles*> gone = std::exchange(recordRows_, std::move(tileModels));
    for (LargeOldSectionTiles* tiles : gone)
        tiles->show({}, {}, {}, false);
    // The old rows still point to the tile models that went, so they are replaced first and the
    // models deleted after.
    sections_->setRows(std::move(sections));
    // Deletion waits for the event loop, so code still running further up the call chain can
    // finish with these objects.
    for (LargeOldSectionTiles* tiles : gone)
        tiles->deleteLater();
    return changed;
}

// Reads the sections and rebuilds them first if they are stale, which can happen when a listener
// calls in during setViewModel before its refresh. The reference lasts only until the next rebuild
// swaps the list, so it is not to be kept.
const QList<LargeOldAgeSection>& LargeOldFilesResultsModel::shownSections()
{
    if (sectionsStale_ && rebuildSections())
        Q_EMIT sectionsChanged();
    return derivedSections_;
}

DragSelection::Frames LargeOldFilesResultsModel::tileFrames(const QVariantMap& gridTops, qreal left, int columns,
                                                            qreal cellWidth, qreal cellHeight, qreal spacing) const
{
    return largeOldTileFrames(shownRecords(), gridTops, left, columns, cellWidth, cellHeight, spacing);
}

// Takes the records from the tile models, so the frames match what is on display. QList shares its
// data, so the copies are cheap, and a worker can read them while the models move on.
QHash<QString, QList<FileInventoryRecord>> LargeOldFilesResultsModel::shownRecords() const
{
    QHash<QString, QList<FileInventoryRecord>> shown;
    for (auto tiles = recordRows_.cbegin(); tiles != recordRows_.cend(); ++tiles)
        shown.insert(tiles.key(), tiles.value()->records());
    return shown;
}

void LargeOldFilesResultsModel::publishTileFrames(QObject* band, const QVariantMap& gridTops, qreal left, int columns,
                                                  qreal cellWidth, qreal cellHeight, qreal spacing)
{
    // Null or an object of another type gives null here, and the request is dropped without being
    // remembered.
    auto* selection = qobject_cast<LFDragSelection*>(band);
    if (!selection)
        return;
    // The page asks again whenever something may have moved; thousands of frames are not
    // worked out again for a layout that stayed.
    PublishedFrames published{band, gridTops, left, columns, cellWidth, cellHeight, spacing, rowsSerial_};
    if (publishedFrames_ == published)
        return;
    // Remembered before the work is done, so the same request repeated meanwhile starts no second
    // job.
    publishedFrames_ = std::move(published);
    // Thousands of frames are worked out on a worker; only the latest asked reaches the band.
    const quint64 asked = ++framesAsked_;
    runInBackground<DragSelection::Frames>(
        this, WorkPriority::userInitiated,
        [shown = shownRecords(), gridTops, left, columns, cellWidth, cellHeight, spacing] {
            // Works on captured values only and touches no member, since this runs off the
            // object's thread.
            return largeOldTileFrames(shown, gridTops, left, columns, cellWidth, cellHeight, spacing);
        },
        [this, asked, target = QPointer<LFDragSelection>(selection)](DragSelection::Frames frames) {
            // If request 6 is made while 5 is still being worked out, framesAsked_ is 6 when 5
            // arrives, and its frames are dropped.
            if (asked != framesAsked_)
                return;
            // Counts as handed even when the band has gone meanwhile, so tileFramesHanded still
            // goes out for the latest request.
            framesHanded_ = asked;
            if (target)
                target->replaceTiles(std::move(frames));
            Q_EMIT tileFramesHanded();
        });
}

bool LargeOldFilesResultsModel::foldsLastMonth() const
{
    return largeOldSectionIsFolded(LargeOldAgeGroup::lastMonth, sections_->rowCount(), showsRecent_);
}

QStringList LargeOldFilesResultsModel::selection() const
{
    if (!viewModel_)
        return {};
    const QSet<QString>& ticks = viewModel_->selectedRecordIDs();
    // The list is kept together with the ticks it was made from, so reading the property again
    // without a change costs one comparison of sets. An empty set of ticks matches the initial
    // empty pair.
    if (sortedSelection_.first == ticks)
        return sortedSelection_.second;
    // Thousands of ticks are picked from the loaded ids in order rather than sorted; a few are
    // sorted.
    QStringList ids;
    // Up to the limit `ids` stays empty here, and the size check below sends those ticks to the
    // sort.
    if (ticks.size() > largeOldSortedTickLimit) {
        ids.reserve(ticks.size());
        for (const QString& id : viewModel_->recordIDsInOrder()) {
            if (ticks.contains(id))
                ids.append(id);
        }
    }
    // A tick of no loaded record is listed too.
    if (ids.size() != ticks.size()) {
        // Replaces whatever was picked: of 300 ticks with 298 loaded, 298 are found, the sizes
        // differ, and all 300 are listed and sorted.
        ids = QStringList(ticks.cbegin(), ticks.cend());
        std::sort(ids.begin(), ids.end());
    }
    sortedSelection_ = {ticks, std::move(ids)};
    return sortedSelection_.second;
}

int LargeOldFilesResultsModel::tickedCount() const
{
    return viewModel_ ? int(viewModel_->selectedRecordIDs().size()) : 0;
}

QString LargeOldFilesResultsModel::headlineSizeText() const
{
    return largeOldTickedHeadline(tickedCount(), viewModel_ ? viewModel_->selectedBytes() : 0).sizeText;
}

QString LargeOldFilesResultsModel::headlineRest() const
{
    return largeOldTickedHeadline(tickedCount(), viewModel_ ? viewModel_->selectedBytes() : 0).rest;
}

QString LargeOldFilesResultsModel::hint() const
{
    if (isMovingToTrash())
        return removingTickedLine(QStringLiteral("files"));
    return largeOldTickedHint(tickedCount());
}

QString LargeOldFilesResultsModel::removeTitle() const
{
    if (isMovingToTrash())
        return removingButtonTitle();
    return largeOldRemoveTitle(tickedCount(), viewModel_ ? viewModel_->selectedBytes() : 0);
}

bool LargeOldFilesResultsModel::removalAllowed() const
{
    return tickedCount() >= 1 && !isMovingToTrash();
}

bool LargeOldFilesResultsModel::isMovingToTrash() const
{
    return viewModel_ && viewModel_->isMovingToTrash();
}

QString LargeOldFilesResultsModel::removalProgressLine() const
{
    return viewModel_ ? viewModel_->removalProgressLine() : QString();
}

QString LargeOldFilesResultsModel::subtitle() const
{
    if (!viewModel_)
        return {};
    const LargeOldFilesViewModel::DerivedRecords& derived = viewModel_->derivedRecords();
    return largeOldResultsSubtitle(derived.allocatedBytes, derived.records.size(),
                                   largeOldLocationName(viewModel_->selectedSession()));
}

QStringList LargeOldFilesResultsModel::kindOptions() const
{
    QStringList options;
    // Without a view model each kind counts 0 files, and the rules decide which options remain.
    const auto loadedCount = [this](InventoryFileKind kind) {
        return viewModel_ ? viewModel_->kindTotals(kind).count : 0;
    };
    // The options are the strings kindTitle and setFileKind parse back, so a new kind has to work
    // in both directions.
    for (const InventoryFileKind kind : largeOldKindOptions(loadedCount))
        options.append(toString(kind));
    return options;
}

QString LargeOldFilesResultsModel::kindTitle(const QString& kind) const
{
    const std::optional<InventoryFileKind> parsed = inventoryFileKindFromString(kind);
    return parsed ? label(*parsed) : QString();
}

QString LargeOldFilesResultsModel::fileKind() const
{
    return toString(viewModel_ ? viewModel_->fileKind() : InventoryFileKind::all);
}

void LargeOldFilesResultsModel::setFileKind(const QString& kind)
{
    // Text that names no kind leaves the filter as it is instead of falling back to all files.
    const std::optional<InventoryFileKind> parsed = inventoryFileKindFromString(kind);
    if (viewModel_ && parsed)
        viewModel_->setFileKind(*parsed);
}

// A plain click turns one tick. With shift held, the files between the last clicked tile and this
// one in display order are ticked together; if no range comes back, the click counts as a plain
// one.
void LargeOldFilesResultsModel::clickTile(const QString& recordID, bool shiftHeld)
{
    if (!viewModel_)
        return;
    const std::optional<QList<FileInventoryRecord>> range =
        shiftHeld ? largeOldShiftRange(largeOldDisplayOrder(shownSections()), lastClickedID_, recordID) : std::nullopt;
    // A range only adds ticks: files already ticked in it stay ticked.
    if (range)
        viewModel_->setSelection(*range, true);
    else
        viewModel_->toggleSelection(recordID);
    // Moved only after the range was worked out, since that needs the previous tile. Shift clicks
    // move it too, so the next range starts from here.
    if (lastClickedID_ != recordID) {
        lastClickedID_ = recordID;
        Q_EMIT lastClickedIDChanged();
    }
}

void LargeOldFilesResultsModel::toggleSection(const QString& group)
{
    if (!viewModel_ || viewModel_->isMovingToTrash())
        return;
    const QSet<QString>& selected = viewModel_->selectedRecordIDs();
    for (const LargeOldAgeSection& section : shownSections()) {
        if (toString(section.group) != group)
            continue;
        // Works the button out from the current ticks, so the click does what its title says. The
        // last argument is false because a running removal was ruled out above.
        const LargeOldSectionButton button = largeOldSectionButton(
            section.records, [&](const QString& id) { return selected.contains(id); }, false);
        // `deselects` gives the direction: such a button clears its whole section, another one
        // ticks all of it.
        if (button.isEnabled)
            viewModel_->setSelection(section.records, !button.deselects);
        return;
    }
}

void LargeOldFilesResultsModel::selectAll()
{
    if (viewModel_ && !viewModel_->isMovingToTrash())
        viewModel_->selectAll();
}

void LargeOldFilesResultsModel::clearSelection()
{
    // Ticks stay put while a removal runs, as they do in toggleSection, selectAll and
    // applyDragSelection.
    if (!viewModel_ || viewModel_->isMovingToTrash())
        return;
    viewModel_->setSelectedRecordIDs({});
    // Clearing also asks for the derived records again, which applyDragSelection does not do.
    viewModel_->refreshDerivedRecords();
}

void LargeOldFilesResultsModel::applyDragSelection(const QStringList& ids)
{
    // The ids replace the whole set of ticks instead of adding to it, so the caller passes those
    // to be kept as well. An id given twice counts once.
    if (viewModel_ && !viewModel_->isMovingToTrash())
        viewModel_->setSelectedRecordIDs(QSet<QString>(ids.cbegin(), ids.cend()));
}

void LargeOldFilesResultsModel::startOver()
{
    if (viewModel_)
        viewModel_->startOver();
}

} // namespace corvane
