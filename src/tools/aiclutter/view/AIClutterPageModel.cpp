/*
 * Turns the bound view model's state, result and figures into the rows and texts the page shows,
 * most of them worked out afresh on each read. The connections made in setViewModel bring changes
 * in: new figures rebuild the shown rows, and a new state goes through stateDidChange, which also
 * stores the outcome of a finished scan in the defaults. idleTag reads those stored values back.
 * Removal runs the other way: requestRemoval fills the dialog, whose answer calls the view model.
 * Without a view model the page still answers, with idle, empty or default values.
 */
#include "tools/aiclutter/view/AIClutterPageModel.h"

#include "platform/apps/FileManagerReveal.h"
#include "platform/foundation/UserDefaults.h"
#include "tools/aiclutter/AIClutterItemListModel.h"
#include "tools/aiclutter/view/AIClutterIdleTag.h"
#include "ui/MinuteTick.h"
#include "ui/PhaseName.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QSet>
#include <QVariant>

#include <utility>

namespace corvane {

namespace {

const QString kTrashDetail = QStringLiteral("Put them back any time until you empty the Trash.");
// Serves both as the dialog's text and as actionDetail, so the action bar and the dialog say the
// same thing.
const QString kDeleteNowDetail = QStringLiteral(
    "Deleted right away, so the space is free now. Caches and logs come "
    "back on their own; sessions and models don\u2019t.");

} // namespace

AIClutterPageModel::AIClutterPageModel(QObject* parent)
    : AIClutterPageModel(Environment{}, parent)
{
}

AIClutterPageModel::AIClutterPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , environment_(std::move(environment))
    , removal_(new LFRemovePresentation(this))
    , shownItems_(new AIClutterItemListModel(this))
{
    // Both functions are filled in here, so idleTag, recordLastScan and reveal can call them
    // without a test. An empty std::function would throw when called.
    if (!environment_.now)
        environment_.now = &QDateTime::currentDateTimeUtc;
    if (!environment_.reveal)
        environment_.reveal = [](const QStringList& paths) { revealInFileManager(paths); };
    // "1.2 GB · 5 minutes ago" stays true while the start page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &AIClutterPageModel::idleTagChanged);
}

AIClutterPageModel::~AIClutterPageModel() = default;

void AIClutterPageModel::setViewModel(AIClutterViewModel* viewModel)
{
    // Only what changes from now on counts: the state found on opening writes nothing.
    const bool rebound = viewModel_.rebind(viewModel, [this](AIClutterViewModel& model, ViewModelConnections& made) {
        made << connect(&model, &AIClutterViewModel::stateChanged, this, &AIClutterPageModel::stateDidChange);
        // The rows are rebuilt before the signal goes out, so whoever reads shownItems on
        // figuresChanged finds rows that match the new figures.
        made << connect(&model, &AIClutterViewModel::figuresChanged, this, [this] {
            refreshShown();
            Q_EMIT figuresChanged();
        });
        // What leaves the result lowers the tag, with or without a change of state.
        made << connect(&model, &AIClutterViewModel::resultChanged, this, &AIClutterPageModel::idleTagChanged);
    });
    if (!rebound)
        return;
    // Set directly rather than through stateDidChange, so binding to a model that is already Ready
    // records nothing. Binding in the middle of a scan stores Scanning here, and the later change
    // to Ready is then recorded.
    lastState_ = viewModel ? viewModel->stateCase() : AIClutterViewModel::State::Idle;
    refreshShown();
    Q_EMIT viewModelChanged();
    Q_EMIT stateChanged();
    Q_EMIT figuresChanged();
    Q_EMIT idleTagChanged();
}

void AIClutterPageModel::setDefaults(UserDefaults* defaults)
{
    if (defaults == defaults_)
        return;
    // Without this the former defaults would go on raising idleTagChanged. On the first call the
    // connection is still empty, and disconnecting it does nothing.
    disconnect(defaultsConnection_);
    defaults_ = defaults;
    if (defaults_) {
        defaultsConnection_ = connect(defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
            if (key == QLatin1String(AIClutterFolder::kLastScanDateKey)
                || key == QLatin1String(AIClutterFolder::kLastScanBytesKey))
                Q_EMIT idleTagChanged();
        });
    }
    Q_EMIT defaultsChanged();
    Q_EMIT idleTagChanged();
}

AIClutterViewModel::Kind AIClutterPageModel::focusedKind() const
{
    // Caches stands in while nothing has been chosen; hasFocusedKind tells that apart from a real
    // choice of caches.
    return static_cast<AIClutterViewModel::Kind>(focusedKind_.value_or(AIClutterKind::caches));
}

// Empty while there is no view model or no result. The user's choice in focusedKind_ is left
// untouched, so it can take effect again when a later result has that kind.
std::optional<AIClutterKind> AIClutterPageModel::resolvedKind() const
{
    if (!viewModel_ || !viewModel_->result())
        return std::nullopt;
    return resolvedFocusedKind(viewModel_->result()->kinds(), focusedKind_);
}

// Falls back to caches, which is also the initial value of shownKind_, so refreshing an empty page
// at the start does not announce a change of kind.
AIClutterKind AIClutterPageModel::shownEngineKind() const
{
    return resolvedKind().value_or(AIClutterKind::caches);
}

AIClutterViewModel::Kind AIClutterPageModel::shownKind() const
{
    // The cast relies on both enums giving the same number to the same kind, so they have to be
    // changed together.
    return static_cast<AIClutterViewModel::Kind>(shownEngineKind());
}

AIClutterViewModel::Safety AIClutterPageModel::shownSafety() const
{
    return static_cast<AIClutterViewModel::Safety>(safety(shownEngineKind()));
}

QString AIClutterPageModel::shownTitle() const
{
    return kindTitle(shownEngineKind());
}

QString AIClutterPageModel::shownExplanation() const
{
    return kindExplanation(shownEngineKind());
}

QString AIClutterPageModel::shownTickedText() const
{
    // Only what is ticked to clean now; held items ticked for after their tool quits are not.
    qint64 ticked = 0;
    // With rows of 300 and 200 bytes and only the first selected this gives 300, while
    // shownTotalText counts 500.
    for (const AIClutterItemRow& row : shownItems_->rows()) {
        if (row.isSelected)
            ticked += row.item.bytes;
    }
    return aiClutterSizeText(ticked);
}

QString AIClutterPageModel::shownTotalText() const
{
    qint64 total = 0;
    for (const AIClutterItemRow& row : shownItems_->rows())
        total += row.item.bytes;
    return kindTickedSecondary(total);
}

void AIClutterPageModel::focus(AIClutterViewModel::Kind kind)
{
    const auto chosen = static_cast<AIClutterKind>(kind);
    // An unset focusedKind_ equals no kind, so a first choice of caches still goes through
    // although focusedKind() already returned caches.
    if (focusedKind_ == chosen)
        return;
    focusedKind_ = chosen;
    Q_EMIT focusChanged();
    refreshShown();
}

// Filters the view model's full list down to the resolved kind, keeping its order. It has to run
// after anything that can change the focus, the result or the ticks, since shownItems_ holds
// copies of the rows and does not follow the view model by itself.
void AIClutterPageModel::refreshShown()
{
    QList<AIClutterItemRow> rows;
    if (viewModel_) {
        if (const std::optional<AIClutterKind> kind = resolvedKind()) {
            for (const AIClutterItemRow& row : viewModel_->itemModel()->rows()) {
                if (row.item.kind == *kind)
                    rows.append(row);
            }
        }
    }
    // Runs with an empty list too, which clears the rows of a former result or view model.
    shownItems_->showRows(rows);
    Q_EMIT shownChanged();
    // shownKind_ is the kind last announced. Unticking a row of the same kind raises shownChanged
    // alone; moving from caches to another kind raises both signals.
    if (shownEngineKind() != shownKind_) {
        shownKind_ = shownEngineKind();
        Q_EMIT shownKindChanged();
    }
}

AIClutterBreakdown AIClutterPageModel::breakdown() const
{
    if (!viewModel_)
        return {};
    return aiClutterBreakdown(viewModel_->totalBytes(), viewModel_->selectedBytes(), viewModel_->quitTickedBytes(),
                              viewModel_->heldOpenBytes());
}

QString AIClutterPageModel::foundCaption() const
{
    // The namespace has to be named: inside the class, foundCaption alone means this member, which
    // takes no arguments. The same holds for foundNote, scanningLocation and receiptDetail.
    return viewModel_ ? corvane::foundCaption(viewModel_->toolCount(), viewModel_->rebuildsBytes()) : QString();
}

bool AIClutterPageModel::hasFoundNote() const
{
    return corvane::foundNote(tickedBytes()).has_value();
}

QString AIClutterPageModel::foundNote() const
{
    return corvane::foundNote(tickedBytes()).value_or(QString());
}

qint64 AIClutterPageModel::tickedBytes() const
{
    return breakdown().ticked;
}

qint64 AIClutterPageModel::toolIsOpenBytes() const
{
    return breakdown().toolIsOpen;
}

qint64 AIClutterPageModel::yourCallBytes() const
{
    return breakdown().yourCall;
}

int AIClutterPageModel::actionCount() const
{
    // Adds the held items ticked for after their tool quits to those ticked to clean now: 3 and 2
    // give 5.
    return viewModel_ ? viewModel_->selectedCount() + viewModel_->quitTickedCount() : 0;
}

QString AIClutterPageModel::actionSizeText() const
{
    return aiClutterSizeText(tickedBytes());
}

QString AIClutterPageModel::actionCountText() const
{
    return selectionCountText(actionCount());
}

QString AIClutterPageModel::cleanTitle() const
{
    return cleanButtonTitle(actionCount(), tickedBytes());
}

QString AIClutterPageModel::actionDetail() const
{
    return kDeleteNowDetail;
}

QString AIClutterPageModel::phase() const
{
    const auto state = viewModel_ ? viewModel_->stateCase() : AIClutterViewModel::State::Idle;
    return phaseName(QVariant::fromValue(state), {{QStringLiteral("Ready"), QStringLiteral("Cleaning")}});
}

QString AIClutterPageModel::scanningLocation() const
{
    return corvane::scanningLocation(viewModel_ ? viewModel_->currentTool() : QString());
}

QString AIClutterPageModel::receiptDetail() const
{
    const AIClutterReceipt* receipt = viewModel_ ? viewModel_->state().receipt() : nullptr;
    return receipt ? corvane::receiptDetail(*receipt) : QString();
}

bool AIClutterPageModel::showsFreeBefore() const
{
    const AIClutterReceipt* receipt = viewModel_ ? viewModel_->state().receipt() : nullptr;
    return receipt && receipt->method == LFRemovalMethod::deletePermanently && receipt->freeBefore;
}

bool AIClutterPageModel::showsFreeAfter() const
{
    const AIClutterReceipt* receipt = viewModel_ ? viewModel_->state().receipt() : nullptr;
    return receipt && receipt->method == LFRemovalMethod::deletePermanently && receipt->freeAfter;
}

bool AIClutterPageModel::offersReviewRemaining() const
{
    return viewModel_ && viewModel_->itemCount() > 0;
}

QString AIClutterPageModel::idleTag() const
{
    if (!defaults_)
        return QStringLiteral("never checked");
    return AIClutterFolder::idleTag(environment_.now(), *defaults_);
}

void AIClutterPageModel::requestRemoval()
{
    // actionCount takes in held items ticked for later, so those alone are enough to get past this
    // check.
    if (!viewModel_ || viewModel_->isBusy() || actionCount() == 0)
        return;
    const QList<AIClutterItem> chosen = viewModel_->selectedItems();
    // A set counts each tool once: five items from two tools put 5 in the title and 2 in the
    // detail.
    QSet<AITool> tools;
    for (const AIClutterItem& item : chosen)
        tools.insert(item.tool);

    LFRemoveDialog::Content content;
    content.title = removeDialogTitle(chosen.size());
    content.detail = removeDialogDetail(tools.size());
    content.bytes = viewModel_->selectedBytes();
    content.trashDetail = kTrashDetail;
    content.illustration =
        LFRemoveIllustration::files({QStringLiteral("log"), QStringLiteral("json"), QStringLiteral("bin")});
    // Every clean of this page deletes for good: the dialog offers no Trash.
    content.deleteNowDetail = kDeleteNowDetail;
    content.defaultMethod = LFRemovalMethod::moveToTrash;
    // Asked only now, so the running applications are not looked at while no dialog shows.
    content.heldApps = viewModel_->heldApps();

    LFRemovePresentation::PageAnswers answers;
    // The answer comes after this method has returned, so both callbacks hold a guarded pointer
    // and test it: if the view model is gone by then, the answer does nothing. They keep the view
    // model bound now, so binding another one while the dialog shows does not send it an answer
    // meant for the first.
    answers.onConfirmQuitting = [viewModel = viewModel_.guarded()](LFRemovalMethod method,
                                                                   const LFQuitOutcome& outcome) {
        if (viewModel)
            viewModel->confirmRemoval(method, outcome);
    };
    answers.onConfirm = [viewModel = viewModel_.guarded()](LFRemovalMethod method) {
        if (viewModel)
            viewModel->clean(method);
    };
    removal_->present(std::move(content), std::move(answers));
}

void AIClutterPageModel::applicationTerminated()
{
    if (viewModel_)
        viewModel_->refreshHeldItems();
}

void AIClutterPageModel::reveal(const QString& path)
{
    if (!path.isEmpty())
        environment_.reveal({path});
}

// Stores the new state and takes out the former one in a single step, before any signal, so a
// listener that causes another change of state is compared with the right one.
void AIClutterPageModel::stateDidChange()
{
    // Ready again after a clean shows what the same scan left, which the view model's result
    // already lowered the tag to; the tag keeps that scan's date.
    const AIClutterViewModel::State before =
        std::exchange(lastState_, viewModel_ ? viewModel_->stateCase() : AIClutterViewModel::State::Idle);
    // Scanning to Ready is recorded; Cleaning to Ready and Idle to Ready are not.
    if (lastState_ == AIClutterViewModel::State::Ready && before == AIClutterViewModel::State::Scanning)
        recordLastScan();
    Q_EMIT stateChanged();
    Q_EMIT idleTagChanged();
}

// Uses viewModel_ without a test: the only caller has just seen Ready, and without a view model
// the state counts as Idle.
void AIClutterPageModel::recordLastScan()
{
    if (!defaults_)
        return;
    // A double holds whole byte counts exactly up to 2^53, about 9 million gigabytes.
    defaults_->setValue(QLatin1String(AIClutterFolder::kLastScanBytesKey), double(viewModel_->totalBytes()));
    defaults_->setValue(QLatin1String(AIClutterFolder::kLastScanDateKey), environment_.now());
}

} // namespace corvane
