#include "tools/largefiles/view/LargeOldFilesResultsModel.h"

#include "platform/concurrency/BackgroundRelease.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "tools/largefiles/LargeOldAgeGroup.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/LargeOldRecordValues.h"
#include "tools/largefiles/LargeOldRemovalMessage.h"
#include "tools/largefiles/LargeOldTileTexts.h"
#include "tools/largefiles/view/LargeOldResultsRules.h"
#include "ui/quick/LFDragSelection.h"

#include <QRectF>

#include <algorithm>

namespace corvane {

namespace {

// A tile's row, from the texts worked out with the records when they are there; made whole at
// once, so no row grows for its tick.
ValueRowsModel::Row largeOldTileRow(const FileInventoryRecord& record, const LargeOldTileTextsByID& known, bool ticked)
{
    const auto found = known.constFind(record.id);
    const LargeOldTileTexts& texts = found != known.cend() ? *found : largeOldTileTexts(record);
    return {
        record.id,           record.displayName,
        record.relativePath, texts.rootIdentifier,
        record.cloudState,   isCloudOnlyLargeOldFile(record),
        texts.folderName,    texts.sizeText,
        texts.fileExtension, ticked,
    };
}

// Whether two rows agree before the columns that move with the ticks.
bool largeOldRowsAgreeBefore(const QList<ValueRowsModel::Row>& left, const QList<ValueRowsModel::Row>& right,
                             qsizetype tickColumn)
{
    if (left.size() != right.size())
        return false;
    for (qsizetype row = 0; row < left.size(); ++row) {
        const ValueRowsModel::Row& one = left[row];
        const ValueRowsModel::Row& other = right[row];
        if (one.constData() == other.constData())
            continue;
        if (one.size() < tickColumn || other.size() < tickColumn)
            return false;
        for (qsizetype column = 0; column < tickColumn; ++column) {
            if (one[column] != other[column])
                return false;
        }
    }
    return true;
}

// The rows a model shows give way to `rows` and are freed off the GUI thread.
void replaceRowsReleasingOld(ValueRowsModel& model, QList<ValueRowsModel::Row> rows)
{
    auto previous = std::make_shared<QList<ValueRowsModel::Row>>(model.rows());
    model.setRows(std::move(rows));
    releaseInBackground(std::move(previous));
}

QList<LargeOldAgeSection> largeOldSectionsNow(const LargeOldFilesViewModel& viewModel)
{
    return largeOldAgeSections(viewModel.derivedRecords().records, viewModel.referenceDate());
}

} // namespace

LargeOldFilesResultsModel::LargeOldFilesResultsModel(QObject* parent)
    : QObject(parent)
    , sections_(ValueRowsModel::forRoles<SectionRole>(this))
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
    if (viewModel == viewModel_)
        return;
    if (viewModel_)
        disconnect(viewModel_, nullptr, this, nullptr);
    viewModel_ = viewModel;
    rowsStale_ = true;
    sectionsStale_ = true;
    if (viewModel_) {
        connect(viewModel_, &LargeOldFilesViewModel::derivedRecordsChanged, this, [this] {
            sectionsStale_ = true;
            refreshSections();
        });
        connect(viewModel_, &LargeOldFilesViewModel::selectionChanged, this, &LargeOldFilesResultsModel::refreshTicks);
        connect(viewModel_, &LargeOldFilesViewModel::recordsChanged, this, [this] { rowsStale_ = true; });
        // The ticks stay as they are: only the section buttons turn.
        connect(viewModel_, &LargeOldFilesViewModel::isMovingToTrashChanged, this, [this] {
            Q_EMIT isMovingToTrashChanged();
            if (rebuildSections())
                Q_EMIT sectionsChanged();
        });
        for (const auto signal :
             {&LargeOldFilesViewModel::recordsChanged, &LargeOldFilesViewModel::queryChanged,
              &LargeOldFilesViewModel::sessionsChanged, &LargeOldFilesViewModel::selectedSessionIDChanged,
              &LargeOldFilesViewModel::derivedRecordsChanged})
            connect(viewModel_, signal, this, &LargeOldFilesResultsModel::headerChanged);
    }
    Q_EMIT viewModelChanged();
    Q_EMIT headerChanged();
    Q_EMIT isMovingToTrashChanged();
    refreshSections();
    Q_EMIT selectionChanged();
}

void LargeOldFilesResultsModel::setShowsRecent(bool shows)
{
    if (shows == showsRecent_)
        return;
    showsRecent_ = shows;
    Q_EMIT showsRecentChanged();
    Q_EMIT sectionsChanged();
}

void LargeOldFilesResultsModel::refreshSections()
{
    // Sections equal to the ones shown are not announced again.
    if (!rebuildSections())
        return;
    Q_EMIT sectionsChanged();
    Q_EMIT selectionChanged();
}

void LargeOldFilesResultsModel::refreshTicks()
{
    if (rebuildSections())
        Q_EMIT sectionsChanged();
    Q_EMIT selectionChanged();
}

bool LargeOldFilesResultsModel::rebuildSections()
{
    // The sections change only with the list; a tick or the removal's start reads them again.
    const bool rederived = sectionsStale_;
    if (sectionsStale_) {
        releaseInBackground(std::make_shared<QList<LargeOldAgeSection>>(
            std::exchange(derivedSections_, viewModel_ ? viewModel_->derivedSections() : QList<LargeOldAgeSection>())));
        sectionsStale_ = false;
    }
    const QList<LargeOldAgeSection>& derived = derivedSections_;
    const QSet<QString> selected = viewModel_ ? viewModel_->selectedRecordIDs() : QSet<QString>();
    const bool moving = viewModel_ && viewModel_->isMovingToTrash();
    constexpr qsizetype recordTickColumn = qsizetype(RecordRole::isSelected) - (Qt::UserRole + 1);
    constexpr qsizetype sectionTickColumn = qsizetype(SectionRole::buttonTitle) - (Qt::UserRole + 1);

    // The same sections as the rows were made of: only the ticks can have moved.
    const bool sameSections = !rederived && !rowsStale_;
    QList<QStringList> shownIDs;
    if (sameSections) {
        shownIDs = shownIDs_;
    } else {
        shownIDs.reserve(derived.size());
        for (const LargeOldAgeSection& section : std::as_const(derived)) {
            QStringList ids;
            ids.reserve(section.records.size());
            for (const FileInventoryRecord& record : section.records)
                ids.append(record.id);
            shownIDs.append(std::move(ids));
        }
    }
    // The same files in the same places: only their ticks can have moved.
    const bool sameFiles = sameSections || (!rowsStale_ && shownIDs == shownIDs_);

    bool changed = false;
    QHash<QString, ValueRowsModel*> recordModels;
    QList<ValueRowsModel::Row> sections;
    for (const LargeOldAgeSection& section : std::as_const(derived)) {
        const QString group = toString(section.group);
        ValueRowsModel* recordModel = recordRows_.take(group);
        if (!recordModel)
            recordModel = ValueRowsModel::forRoles<RecordRole>(this);
        QList<ValueRowsModel::Row> records;
        if (sameFiles) {
            // Only the rows whose tick moved are copied, so the model reports only those.
            records = recordModel->rows();
            for (qsizetype row = 0; row < records.size(); ++row) {
                const bool ticked = selected.contains(section.records.at(row).id);
                if (records.at(row).at(recordTickColumn).toBool() != ticked)
                    records[row][recordTickColumn] = ticked;
            }
        } else {
            records.reserve(section.records.size());
            for (const FileInventoryRecord& record : section.records)
                records.append(largeOldTileRow(record, viewModel_->tileTexts(), selected.contains(record.id)));
            changed = changed || !largeOldRowsAgreeBefore(records, recordModel->rows(), recordTickColumn);
        }
        replaceRowsReleasingOld(*recordModel, std::move(records));
        recordModels.insert(group, recordModel);

        const LargeOldAgeHeading title = heading(section.group);
        const LargeOldSectionButton button = largeOldSectionButton(
            section.records, [&](const QString& id) { return selected.contains(id); }, moving);
        sections.append({group, title.lead, title.accent, formatByteCount(largeOldSectionSize(section.records)),
                         largeOldFileCountText(section.records.size()), int(section.records.size()),
                         QVariant::fromValue<QObject*>(recordModel), button.title(), button.isEnabled});
    }
    if (!sameFiles)
        ++rowsSerial_;
    shownIDs_ = std::move(shownIDs);
    rowsStale_ = false;
    changed = changed || !largeOldRowsAgreeBefore(sections, sections_->rows(), sectionTickColumn);
    const bool showsNote = largeOldShowsStickyNote(derived);
    changed = changed || showsNote != showsStickyNote_;
    showsStickyNote_ = showsNote;
    // The sections that went let go of their records first.
    const QHash<QString, ValueRowsModel*> gone = std::exchange(recordRows_, std::move(recordModels));
    sections_->setRows(std::move(sections));
    for (ValueRowsModel* recordModel : gone) {
        replaceRowsReleasingOld(*recordModel, {});
        recordModel->deleteLater();
    }
    return changed;
}

DragSelection::Frames LargeOldFilesResultsModel::tileFrames(const QVariantMap& gridTops, qreal left, int columns,
                                                            qreal cellWidth, qreal cellHeight, qreal spacing) const
{
    DragSelection::Frames frames;
    if (columns < 1)
        return frames;
    for (auto top = gridTops.cbegin(); top != gridTops.cend(); ++top) {
        const ValueRowsModel* records = recordRows_.value(top.key());
        if (!records)
            continue;
        const qreal gridTop = top.value().toReal();
        for (qsizetype position = 0; position < records->rows().size(); ++position) {
            const qsizetype column = position % columns;
            const qsizetype line = position / columns;
            frames.insert_or_assign(records->rows()[position].constFirst().toString(),
                                    QRectF(left + qreal(column) * (cellWidth + spacing),
                                           gridTop + qreal(line) * (cellHeight + spacing), cellWidth, cellHeight));
        }
    }
    return frames;
}

void LargeOldFilesResultsModel::publishTileFrames(QObject* band, const QVariantMap& gridTops, qreal left, int columns,
                                                  qreal cellWidth, qreal cellHeight, qreal spacing) const
{
    auto* selection = qobject_cast<LFDragSelection*>(band);
    if (!selection)
        return;
    // The page asks again whenever something may have moved; thousands of frames are not
    // worked out again for a layout that stayed.
    PublishedFrames published{band, gridTops, left, columns, cellWidth, cellHeight, spacing, rowsSerial_};
    if (publishedFrames_ == published)
        return;
    publishedFrames_ = std::move(published);
    selection->replaceTiles(tileFrames(gridTops, left, columns, cellWidth, cellHeight, spacing));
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
    if (sortedSelection_.first != ticks) {
        QStringList ids(ticks.cbegin(), ticks.cend());
        std::sort(ids.begin(), ids.end());
        sortedSelection_ = {ticks, std::move(ids)};
    }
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
    return largeOldTickedHint(tickedCount());
}

QString LargeOldFilesResultsModel::removeTitle() const
{
    return largeOldRemoveTitle(tickedCount(), viewModel_ ? viewModel_->selectedBytes() : 0);
}

bool LargeOldFilesResultsModel::isMovingToTrash() const
{
    return viewModel_ && viewModel_->isMovingToTrash();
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
    const auto loadedCount = [this](InventoryFileKind kind) {
        return viewModel_ ? viewModel_->kindTotals(kind).count : 0;
    };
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
    const std::optional<InventoryFileKind> parsed = inventoryFileKindFromString(kind);
    if (viewModel_ && parsed)
        viewModel_->setFileKind(*parsed);
}

void LargeOldFilesResultsModel::clickTile(const QString& recordID, bool shiftHeld)
{
    if (!viewModel_)
        return;
    const std::optional<QList<FileInventoryRecord>> range = shiftHeld
        ? largeOldShiftRange(largeOldDisplayOrder(largeOldSectionsNow(*viewModel_)), lastClickedID_, recordID)
        : std::nullopt;
    if (range)
        viewModel_->setSelection(*range, true);
    else
        viewModel_->toggleSelection(recordID);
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
    for (const LargeOldAgeSection& section : largeOldSectionsNow(*viewModel_)) {
        if (toString(section.group) != group)
            continue;
        const LargeOldSectionButton button = largeOldSectionButton(
            section.records, [&](const QString& id) { return selected.contains(id); }, false);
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
    if (!viewModel_ || viewModel_->isMovingToTrash())
        return;
    viewModel_->setSelectedRecordIDs({});
    viewModel_->refreshDerivedRecords();
}

void LargeOldFilesResultsModel::applyDragSelection(const QStringList& ids)
{
    if (viewModel_ && !viewModel_->isMovingToTrash())
        viewModel_->setSelectedRecordIDs(QSet<QString>(ids.cbegin(), ids.cend()));
}

void LargeOldFilesResultsModel::startOver()
{
    if (viewModel_)
        viewModel_->startOver();
}

} // namespace corvane
