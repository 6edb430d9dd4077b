/*
 * Turns the view model's scan result and ticks into the category rows, group rows and texts of the
 * results page. It keeps only what belongs to the page: the category asked for, the one shown, the
 * expanded groups and the pending question about starting over. refresh() rebuilds all rows from
 * these and the view model. User actions either change the page's own state and refresh, or change
 * the view model, whose signals lead back to refresh(). JunkGroupFiles does the same on a smaller
 * scale for the files of one group.
 */
#include "JunkResultsModel.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/junk/JunkCategoryListModel.h"
#include "tools/junk/JunkGroupListModel.h"
#include "tools/junk/JunkResultsTexts.h"
#include "tools/junk/view/JunkEngineCategory.h"

#include <QDir>
#include <QUrl>

#include <array>

namespace corvane {

namespace {

// The order in which the sections follow one another in the category list.
constexpr std::array kSections{JunkResultsSection::rebuilds, JunkResultsSection::yourCall,
                               JunkResultsSection::lookOnly};

// Named after the owning application when it is found.
bool usesAppName(JunkCleanupCategory category)
{
    return category == JunkCleanupCategory::applicationCaches || category == JunkCleanupCategory::browserCaches
        || category == JunkCleanupCategory::universalBinaries;
}

} // namespace

JunkResultsModel::JunkResultsModel(QObject* parent)
    : QObject(parent)
    , categoryRows_(new JunkResultsCategoryListModel(this))
    , shownGroups_(new JunkResultsGroupListModel(this))
{
}

JunkResultsModel::~JunkResultsModel() = default;

void JunkResultsModel::setViewModel(JunkCleanupViewModel* viewModel)
{
    // A pending focus has its own slot because it must first change what is asked for and
    // expanded, and only then refresh.
    const bool rebound = viewModel_.rebind(viewModel, [this](JunkCleanupViewModel& model, ViewModelConnections& made) {
        made = {
            connect(&model, &JunkCleanupViewModel::stateChanged, this, &JunkResultsModel::refresh),
            connect(&model, &JunkCleanupViewModel::resultChanged, this, &JunkResultsModel::refresh),
            connect(&model, &JunkCleanupViewModel::selectionChanged, this, &JunkResultsModel::refresh),
            connect(&model, &JunkCleanupViewModel::pendingFocusChanged, this, &JunkResultsModel::applyPendingFocus),
        };
    });
    if (!rebound)
        return;
    Q_EMIT viewModelChanged();
    // A focus set before this binding sent its signal when nobody here was listening, so it is
    // fetched now. The refresh still has to follow, since this call returns early when no focus is
    // pending or nothing matches it.
    applyPendingFocus();
    refresh();
}

bool JunkResultsModel::isBusy() const
{
    return viewModel_ && viewModel_->isBusy();
}

const JunkCleanupCategoryResult* JunkResultsModel::shownResult() const
{
    // The returned pointer leads into the view model's result, so it is for immediate use and must
    // not be kept across a change of the result.
    if (!viewModel_ || !viewModel_->result() || !shown_)
        return nullptr;
    for (const JunkCleanupCategoryResult& category : viewModel_->result()->categories) {
        if (category.category == *shown_)
            return &category;
    }
    return nullptr;
}

qint64 JunkResultsModel::tickedBytes(JunkCleanupCategory category) const
{
    if (!viewModel_)
        return 0;
    const JunkCleanupSelectionSection* section = viewModel_->selectionSnapshot().section(category);
    // Items ticked directly and groups ticked to be cleaned after quitting their application are
    // counted apart, so both are added: 300 and 200 bytes give 500. The sum stops at the largest
    // value instead of overflowing.
    return saturatingAdd(section ? section->totalBytes : 0, viewModel_->quitTickedBytes(category));
}

void JunkResultsModel::refresh()
{
    QList<JunkResultsCategoryRow> categories;
    QList<JunkResultsGroupRow> groups;
    // Remembered so that shownCategoryChanged is sent only on a real change. The reset below
    // leaves no category shown when there is no result.
    const std::optional<JunkCleanupCategory> shownBefore = shown_;
    shown_.reset();
    if (viewModel_ && viewModel_->result()) {
        const JunkCleanupViewModel& model = *viewModel_;
        const JunkResultsSections sections = junkResultsSections(*model.result());
        // focused_ is what the user or another tool asked for, shown_ what these sections lead to.
        // Keeping them apart lets the wish outlast a result that cannot meet it.
        shown_ = corvane::shownCategory(sections, focused_);
        const QHash<QString, QString>& blockers = model.runningBlockers();
        // The view model's rows already hold each category's and group's ticks: a tick is not
        // counted again here.
        QHash<JunkCleanupCategory, const JunkCategoryRow*> ticks;
        // Indexed by category so that the loops below find a row's ticks in one lookup. A category
        // without a row yields null, which reads as nothing ticked and not tickable.
        for (const JunkCategoryRow& row : model.categoryModel()->rows())
            ticks.insert(row.category, &row);
        for (const JunkResultsSection section : kSections) {
            bool first = true;
            for (const JunkCleanupCategoryResult& category : sections.of(section)) {
                const JunkCategoryRow* tick = ticks.value(category.category);
                JunkResultsCategoryRow row;
                row.category = category.category;
                row.title = title(category.category);
                row.subtitle = categorySubtitle(category, blockers);
                row.sizeText = formatByteCount(category.reclaimableBytes);
                row.accessibleName = row.title + QStringLiteral(", ") + row.sizeText;
                row.selectionState = tick ? tick->selectionState : JunkSelectionState::none;
                row.checkState = checkState(row.selectionState);
                // Held groups count as well: a category with 0 cleanable items and 1 held group
                // can still be ticked.
                row.canTick = tick && (tick->cleanableItemCount > 0 || tick->heldGroupCount > 0);
                row.isShown = shown_ == category.category;
                // True for the first row of each section only. The heading travels on that row, so
                // a section without categories shows no heading.
                row.startsSection = first;
                row.sectionTitle = sectionTitle(section);
                categories.append(std::move(row));
                first = false;
            }
        }
        if (shown_) {
            // Held groups first, each part in the result's order.
            QList<JunkResultsGroupRow> held;
            for (const JunkGroupRow& group : model.groupModel()->rows()) {
                // The group model holds the groups of all categories, and only those of the shown
                // one become rows.
                if (group.category != *shown_)
                    continue;
                JunkResultsGroupRow row;
                row.groupId = group.groupId;
                row.category = group.category;
                row.usesAppName = usesAppName(group.category);
                // Only the visible name is made readable here; the check box label below uses the
                // display name as it came.
                row.name = row.usesAppName ? readableAppName(group.displayName) : group.displayName;
                row.ownerBundleIdentifier = group.ownerBundleIdentifier.value_or(QString());
                row.heldByName = group.heldByName;
                const bool isHeld = !row.heldByName.isEmpty();
                row.subtitle = groupSubtitle(group.category, groupCountPhrase(group.itemCount, group.folderCount),
                                             group.subtitle, isHeld);
                row.quitsAppName = withoutAppSuffix(row.heldByName);
                row.isQuitTicked = group.isQuitTicked;
                row.selectionState = group.selectionState;
                // The box of a held group stands for quitting the application and cleaning, so it
                // follows the quit tick and is on or off, never mixed. A held group with some
                // items selected but no quit tick shows off.
                row.checkState = isHeld
                    ? checkState(row.isQuitTicked ? JunkSelectionState::all : JunkSelectionState::none)
                    : checkState(row.selectionState);
                row.canTick = group.cleanableItemCount > 0;
                row.sizeText = formatByteCount(group.bytes);
                // Expansion is kept by group id outside the rows, so it survives each rebuild.
                row.isExpanded = expanded_.contains(group.groupId);
                row.checkboxLabel = isHeld
                    ? QStringLiteral("Quit ") + row.heldByName + QStringLiteral(" and clean ") + group.displayName
                    : QStringLiteral("Select ") + group.displayName;
                (isHeld ? held : groups).append(std::move(row));
            }
            groups = held + groups;
        }
    }
    // Both lists are filled before any signal goes out, so a handler that reads rows and texts
    // together finds them matching.
    categoryRows_->setRows(categories);
    shownGroups_->setRows(groups);
    if (shown_ != shownBefore)
        Q_EMIT shownCategoryChanged();
    Q_EMIT changed();
}

JunkCleanupViewModel::Category JunkResultsModel::shownCategoryValue() const
{
    // With no category shown this still has to return a value and gives applicationCaches, so the
    // value alone does not tell whether anything is shown.
    return static_cast<JunkCleanupViewModel::Category>(shown_.value_or(JunkCleanupCategory::applicationCaches));
}

QString JunkResultsModel::shownTitle() const
{
    return shown_ ? title(*shown_) : QString();
}

QString JunkResultsModel::shownExplanation() const
{
    return shown_ ? explanation(*shown_) : QString();
}

QString JunkResultsModel::shownEffect() const
{
    return shown_ ? possibleEffect(*shown_) : QString();
}

QString JunkResultsModel::shownTickedText() const
{
    return shown_ ? formatByteCount(tickedBytes(*shown_)) : QString();
}

QString JunkResultsModel::shownTotalText() const
{
    const JunkCleanupCategoryResult* category = shownResult();
    // Completes the text of shownTickedText(): "300 MB" there is followed by "of 1.2 GB ticked"
    // here.
    return category ? QStringLiteral("of ") + formatByteCount(category->reclaimableBytes) + QStringLiteral(" ticked")
                    : QString();
}

JunkResultsModel::Safety JunkResultsModel::shownSafety() const
{
    const JunkCleanupCategoryResult* category = shownResult();
    if (!category)
        return Safety::LookOnly;
    // The rating depends on the category and on whether it has anything cleanable. Look only is
    // also the answer when no category is shown, so the most cautious rating is the fallback.
    switch (junkSafety(category->category, !category->cleanableItems.isEmpty())) {
    case JunkSafety::rebuildsItself:
        return Safety::RebuildsItself;
    case JunkSafety::lookFirst:
        return Safety::LookFirst;
    case JunkSafety::lookOnly:
        break;
    }
    return Safety::LookOnly;
}

qint64 JunkResultsModel::foundBytes() const
{
    return viewModel_ ? viewModel_->resultBytes() : 0;
}

QString JunkResultsModel::foundCaption() const
{
    return foundFilesCaption(viewModel_ ? viewModel_->resultItemCount() : 0);
}

bool JunkResultsModel::hasOneClickNote() const
{
    return corvane::oneClickNote(tickedBytes()).has_value();
}

QString JunkResultsModel::oneClickNote() const
{
    return corvane::oneClickNote(tickedBytes()).value_or(QString());
}

qint64 JunkResultsModel::tickedBytes() const
{
    // The page-wide counterpart of the sum for one category. The note, the clean button's title
    // and its size text all use it, so they speak of the same amount.
    return viewModel_ ? saturatingAdd(viewModel_->selectedBytes(), viewModel_->quitTickedBytes()) : 0;
}

qint64 JunkResultsModel::appsAreOpenBytes() const
{
    if (!viewModel_)
        return 0;
    // yourCallBytes() passes the same five amounts, so the two parts come from one and the same
    // division of the found bytes. A change to the arguments has to be made in both.
    return junkBreakdown(foundBytes(), viewModel_->selectedBytes(), viewModel_->quitTickedBytes(),
                         viewModel_->openApplicationBytes(), viewModel_->lookOnlyBytes())
        .appsAreOpen;
}

qint64 JunkResultsModel::yourCallBytes() const
{
    if (!viewModel_)
        return 0;
    return junkBreakdown(foundBytes(), viewModel_->selectedBytes(), viewModel_->quitTickedBytes(),
                         viewModel_->openApplicationBytes(), viewModel_->lookOnlyBytes())
        .yourCall;
}

qint64 JunkResultsModel::lookOnlyBytes() const
{
    return viewModel_ ? viewModel_->lookOnlyBytes() : 0;
}

bool JunkResultsModel::nothingTicked() const
{
    // Selected items are counted, not weighed, so a ticked item of 0 bytes still makes this false.
    return !viewModel_ || (viewModel_->selectedItemCount() == 0 && viewModel_->quitTickedBytes() == 0);
}

QString JunkResultsModel::cleanSizeText() const
{
    return formatByteCount(tickedBytes());
}

QString JunkResultsModel::cleanCountText() const
{
    return cleanBarSelectionCount(viewModel_ ? viewModel_->tickedCategoryCount() : 0);
}

QString JunkResultsModel::cleanTitle() const
{
    return cleanBarButtonTitle(nothingTicked(), tickedBytes());
}

int JunkResultsModel::checkState(JunkCleanupViewModel::SelectionState state)
{
    // LFCheckbox's Off, On, Mixed.
    enum CheckState { off, on, mixed };
    // The numbers follow the local enumeration: none gives 0, all gives 1 and some gives 2. The
    // order must stay as the check box expects it.
    switch (state) {
    case JunkSelectionState::some:
        return mixed;
    case JunkSelectionState::all:
        return on;
    case JunkSelectionState::none:
        break;
    }
    return off;
}

void JunkResultsModel::selectCategory(JunkCleanupViewModel::Category category)
{
    // Only the wish is stored, and refresh() settles what is shown. This works without a view
    // model too, in which case the choice waits for a result.
    focused_ = engineCategory(category);
    refresh();
}

void JunkResultsModel::toggleCategory(JunkCleanupViewModel::Category category)
{
    if (!viewModel_)
        return;
    const JunkCleanupCategory engine = engineCategory(category);
    // A partly ticked category becomes fully ticked, and only a fully ticked one is cleared. The
    // rows are not touched here; they follow through selectionChanged.
    viewModel_->setCategory(engine, viewModel_->selectionState(engine) != JunkSelectionState::all);
}

void JunkResultsModel::toggleExpanded(const QString& groupId)
{
    // remove() reports whether the id was there, so one call both collapses an expanded group and
    // detects a collapsed one.
    if (!expanded_.remove(groupId))
        expanded_.insert(groupId);
    refresh();
}

void JunkResultsModel::startOver()
{
    if (!viewModel_)
        return;
    // Only a selection the user has edited is worth a question; otherwise starting over happens at
    // once.
    if (!viewModel_->selectionWasEdited()) {
        viewModel_->startOver();
        return;
    }
    confirmsStartOver_ = true;
    Q_EMIT changed();
}

void JunkResultsModel::confirmStartOver()
{
    // The question is withdrawn and announced before the view model starts over, so the page no
    // longer shows it when the resulting state changes arrive.
    confirmsStartOver_ = false;
    Q_EMIT changed();
    if (viewModel_)
        viewModel_->startOver();
}

void JunkResultsModel::keepResults()
{
    // Only the question goes away; the result, the ticks and the expanded groups stay.
    confirmsStartOver_ = false;
    Q_EMIT changed();
}

void JunkResultsModel::applyPendingFocus()
{
    if (!viewModel_ || viewModel_->pendingFocus().isEmpty())
        return;
    // Copied before it is cleared, and cleared before anything can fail, so a request is used up
    // once even if there is no result or no match. Should clearing it lead back here, the empty
    // focus ends that call at the top.
    const QUrl folder = viewModel_->pendingFocus();
    viewModel_->setPendingFocus(QUrl());
    if (!viewModel_->result())
        return;
    const QString path = folder.isLocalFile() ? folder.toLocalFile() : folder.path();
    const std::optional<JunkFocusTarget> target = viewModel_->result()->focusTarget(path);
    if (!target)
        return;
    focused_ = target->category;
    // Adds to the groups already open instead of replacing them, so the user's own expansions
    // remain.
    expanded_.unite(target->groupIDs);
    refresh();
}

JunkGroupFiles::JunkGroupFiles(QObject* parent)
    : QObject(parent)
    , files_(new JunkFileListModel(this))
{
}

void JunkGroupFiles::setViewModel(JunkCleanupViewModel* viewModel)
{
    const bool rebound = viewModel_.rebind(viewModel, [this](JunkCleanupViewModel& model, ViewModelConnections& made) {
        made = {
            connect(&model, &JunkCleanupViewModel::stateChanged, this, &JunkGroupFiles::refresh),
            connect(&model, &JunkCleanupViewModel::resultChanged, this, &JunkGroupFiles::refresh),
            connect(&model, &JunkCleanupViewModel::selectionChanged, this, &JunkGroupFiles::refresh),
        };
    });
    if (!rebound)
        return;
    // Announced before the rows are rebuilt; the new rows then reach the view through the file
    // model's own signals.
    Q_EMIT inputChanged();
    refresh();
}

void JunkGroupFiles::setGroupId(const QString& groupId)
{
    // Setting the same id again neither signals nor rebuilds the rows.
    if (groupId_ == groupId)
        return;
    groupId_ = groupId;
    Q_EMIT inputChanged();
    refresh();
}

void JunkGroupFiles::refresh()
{
    QList<JunkFileRow> rows;
    QString more;
    // Leads into the view model's result and is used only within this call. It stays null for an
    // empty or unknown id, which empties the list and the text.
    const JunkCleanupGroup* found = nullptr;
    if (viewModel_ && viewModel_->result() && !groupId_.isEmpty()) {
        for (const JunkCleanupCategoryResult& category : viewModel_->result()->categories) {
            for (const JunkCleanupGroup& group : category.groups) {
                if (group.id == groupId_) {
                    found = &group;
                    break;
                }
            }
            // The inner break leaves only the loop over groups, so this one is needed to stop at
            // the first match.
            if (found)
                break;
        }
    }
    if (found) {
        // Decides two things: whether the files get their own tick boxes, and whether a shortened
        // list is followed by a text about the rest.
        const bool selectable = listsEveryItem(found->category);
        const QSet<QString>& ticked = viewModel_->selectedItemIdentifiers();
        const qsizetype listed = listedItemCount(*found);
        rows.reserve(listed);
        for (qsizetype i = 0; i < listed; ++i) {
            const JunkCleanupItem& item = found->items[i];
            JunkFileRow row;
            row.itemId = item.id;
            row.name = item.displayName;
            row.suffix = folderFilesSuffix(item);
            row.path = item.displayPath;
            row.isBlocked = item.cleanupBlockReason.has_value();
            // When a running application is the block, the group's row already names it, so the
            // file shows as blocked without repeating why.
            if (row.isBlocked && !item.isBlockedByRunningApplication)
                row.reason = *item.cleanupBlockReason;
            row.isSelectable = selectable;
            row.isTicked = ticked.contains(item.id);
            row.sizeText = formatByteCount(item.reclaimableBytes());
            row.checkboxLabel = QStringLiteral("Select ") + item.displayName;
            rows.append(std::move(row));
        }
        // With 5 of 8 items listed the text tells of the rest; with all 8 listed it stays empty.
        if (!selectable && listed < found->items.size())
            more = moreFilesText(moreFileCount(*found));
    }
    files_->setRows(rows);
    // The file model reports its own rows, so changed() is kept for the text and is sent only when
    // that differs.
    if (more != moreText_) {
        moreText_ = more;
        Q_EMIT changed();
    }
}

} // namespace corvane
