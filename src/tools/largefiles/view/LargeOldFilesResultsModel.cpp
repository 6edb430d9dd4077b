#include "tools/largefiles/view/LargeOldFilesResultsModel.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/FilePathExtension.h"
#include "tools/largefiles/LargeOldAgeGroup.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/LargeOldRecordValues.h"
#include "tools/largefiles/LargeOldRemovalMessage.h"
#include "tools/largefiles/view/LargeOldResultsRules.h"

#include <algorithm>

namespace corvane {

namespace {

QVariantMap largeOldTileValue(const FileInventoryRecord& record)
{
    return {
        {QStringLiteral("id"), record.id},
        {QStringLiteral("displayName"), record.displayName},
        {QStringLiteral("relativePath"), record.relativePath},
        {QStringLiteral("authorizedRootIdentifier"), record.authorizedRootIdentifier.toString(QUuid::WithoutBraces)},
        {QStringLiteral("cloudState"), record.cloudState},
        {QStringLiteral("isCloudOnly"), isCloudOnlyLargeOldFile(record)},
        {QStringLiteral("folderName"), parentFolderName(record)},
        {QStringLiteral("sizeText"), largeOldTileSizeText(record)},
        {QStringLiteral("fileExtension"), filePathExtension(record.displayName)},
    };
}

QList<LargeOldAgeSection> largeOldSectionsNow(const LargeOldFilesViewModel& viewModel)
{
    return largeOldAgeSections(viewModel.derivedRecords().records, viewModel.referenceDate());
}

} // namespace

LargeOldFilesResultsModel::LargeOldFilesResultsModel(QObject* parent)
    : QObject(parent)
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
    if (viewModel_) {
        connect(viewModel_, &LargeOldFilesViewModel::derivedRecordsChanged, this,
                &LargeOldFilesResultsModel::refreshSections);
        connect(viewModel_, &LargeOldFilesViewModel::selectionChanged, this,
                &LargeOldFilesResultsModel::selectionChanged);
        connect(viewModel_, &LargeOldFilesViewModel::isMovingToTrashChanged, this, [this] {
            Q_EMIT isMovingToTrashChanged();
            Q_EMIT selectionChanged();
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
    QVariantList sections;
    QList<LargeOldAgeSection> derived;
    if (viewModel_)
        derived = largeOldSectionsNow(*viewModel_);
    for (const LargeOldAgeSection& section : std::as_const(derived)) {
        QVariantList records;
        records.reserve(section.records.size());
        for (const FileInventoryRecord& record : section.records)
            records.append(largeOldTileValue(record));
        const LargeOldAgeHeading title = heading(section.group);
        sections.append(QVariantMap{
            {QStringLiteral("group"), toString(section.group)},
            {QStringLiteral("titleLead"), title.lead},
            {QStringLiteral("titleAccent"), title.accent},
            {QStringLiteral("sizeText"), formatByteCount(largeOldSectionSize(section.records))},
            {QStringLiteral("countText"), largeOldFileCountText(section.records.size())},
            {QStringLiteral("records"), records},
        });
    }
    const bool showsNote = largeOldShowsStickyNote(derived);
    if (sections == sections_ && showsNote == showsStickyNote_)
        return;
    sections_ = std::move(sections);
    showsStickyNote_ = showsNote;
    Q_EMIT sectionsChanged();
    Q_EMIT selectionChanged();
}

bool LargeOldFilesResultsModel::foldsLastMonth() const
{
    return largeOldSectionIsFolded(LargeOldAgeGroup::lastMonth, sections_.size(), showsRecent_);
}

QVariantMap LargeOldFilesResultsModel::sectionButtons() const
{
    QVariantMap buttons;
    if (!viewModel_)
        return buttons;
    const QSet<QString>& selected = viewModel_->selectedRecordIDs();
    for (const LargeOldAgeSection& section : largeOldSectionsNow(*viewModel_)) {
        const LargeOldSectionButton button = largeOldSectionButton(
            section.records, [&](const QString& id) { return selected.contains(id); }, viewModel_->isMovingToTrash());
        buttons.insert(
            toString(section.group),
            QVariantMap{{QStringLiteral("title"), button.title()}, {QStringLiteral("enabled"), button.isEnabled}});
    }
    return buttons;
}

QVariantMap LargeOldFilesResultsModel::selectedSet() const
{
    QVariantMap set;
    if (viewModel_) {
        for (const QString& id : viewModel_->selectedRecordIDs())
            set.insert(id, true);
    }
    return set;
}

QStringList LargeOldFilesResultsModel::selection() const
{
    if (!viewModel_)
        return {};
    QStringList ids(viewModel_->selectedRecordIDs().cbegin(), viewModel_->selectedRecordIDs().cend());
    std::sort(ids.begin(), ids.end());
    return ids;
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

QVariantList LargeOldFilesResultsModel::kindOptions() const
{
    QVariantList options;
    const auto loadedCount = [this](InventoryFileKind kind) {
        return viewModel_ ? viewModel_->kindTotals(kind).count : 0;
    };
    for (const InventoryFileKind kind : largeOldKindOptions(loadedCount))
        options.append(QVariantMap{{QStringLiteral("value"), toString(kind)}, {QStringLiteral("title"), label(kind)}});
    return options;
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
