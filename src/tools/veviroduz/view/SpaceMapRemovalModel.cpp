/*
 * Reads the bar's and notice's texts and flags from the view model at each call and keeps no copy
 * of them, so the page is only as fresh as the signals relayed in setViewModel. A removal starts
 * in requestRemoval, which builds the dialog from the present selection and shows it through the
 * presentation. The user's answer then goes to the view model's moveSelected, whose progress,
 * receipt or error comes back through the same signals.
 */
#include "tools/veviroduz/view/SpaceMapRemovalModel.h"

#include "tools/veviroduz/view/SpaceMapRemovalTexts.h"
#include "tools/veviroduz/view/VevirOduzToolViewModel.h"
#include "ui/remove/LFRemovePresentation.h"

namespace corvane {

// The presentation is a child of this model and is deleted with it.
SpaceMapRemovalModel::SpaceMapRemovalModel(QObject* parent)
    : QObject(parent)
    , presentation_(new LFRemovePresentation(this))
{
    // confirmsMove reads the presentation, not the view model, so it needs this relay of its own.
    connect(presentation_, &LFRemovePresentation::presentedChanged, this, &SpaceMapRemovalModel::confirmsMoveChanged);
    // The title also depends on the selection and the running state, so whatever emits changed
    // renews it too.
    connect(this, &SpaceMapRemovalModel::changed, this, &SpaceMapRemovalModel::removeTitleChanged);
}

SpaceMapRemovalModel::~SpaceMapRemovalModel() = default;

LFRemoveDialog::Content SpaceMapRemovalModel::dialogContent(const VevirOduzToolViewModel& viewModel)
{
    const QList<VevirOduzItem> selected = viewModel.selectedItems();
    const QList<LFHeldApp> held = viewModel.heldApps();
    qint64 heldBytes = 0;
    for (const LFHeldApp& app : held)
        heldBytes += app.bytes;

    LFRemoveDialog::Content content;
    content.title = spaceMapRemoveDialogTitle(selected);
    content.detail =
        spaceMapRemoveDialogDetail(!viewModel.selectedApps().isEmpty(), !viewModel.selectedFilesAndFolders().isEmpty());
    // With 5 GB ticked, 2 GB of it in open applications, this is 3 GB; the dialog adds the 2 GB
    // back. The Total below has no such addition and takes the full 5 GB.
    content.bytes = viewModel.selectedBytes() - heldBytes;
    content.trashDetail = spaceMapRemoveTrashDetail();
    content.illustration = spaceMapRemoveIllustration(selected);
    content.summary = spaceMapRemoveSummaryLines(viewModel.selection());
    // The summary has rows only when an application is ticked; without them there is nothing to
    // total.
    if (!content.summary.isEmpty()) {
        content.choiceLabel = QStringLiteral("Total");
        content.choiceBytes = viewModel.selectedBytes();
    }
    content.defaultMethod = LFRemovalMethod::moveToTrash;
    content.heldApps = held;
    return content;
}

void SpaceMapRemovalModel::setViewModel(VevirOduzToolViewModel* viewModel)
{
    // The connections are handed to the binding through `made`. When it reports that nothing was
    // rebound, neither signal below is sent.
    const bool rebound =
        viewModel_.rebind(viewModel, [this](VevirOduzToolViewModel& model, ViewModelConnections& made) {
            made = {
                connect(&model, &VevirOduzToolViewModel::selectionChanged, this, &SpaceMapRemovalModel::changed),
                connect(&model, &VevirOduzToolViewModel::isMovingItemsChanged, this, &SpaceMapRemovalModel::changed),
                connect(&model, &VevirOduzToolViewModel::removalProgressLineChanged, this,
                        &SpaceMapRemovalModel::removeTitleChanged),
                connect(&model, &VevirOduzToolViewModel::moveReceiptChanged, this, &SpaceMapRemovalModel::changed),
                connect(&model, &VevirOduzToolViewModel::operationErrorChanged, this, &SpaceMapRemovalModel::changed),
            };
        });
    if (!rebound)
        return;
    Q_EMIT viewModelChanged();
    Q_EMIT changed();
}

QObject* SpaceMapRemovalModel::presentationObject() const
{
    return presentation_;
}

bool SpaceMapRemovalModel::confirmsMove() const
{
    return presentation_->isPresented();
}

bool SpaceMapRemovalModel::hasSelection() const
{
    // Also the null check for selectionSummary and canRemove, which use the view model only after
    // this was true.
    return viewModel_ && viewModel_->selectedCount() > 0;
}

QString SpaceMapRemovalModel::selectionSummary() const
{
    if (!hasSelection())
        return QStringLiteral("No personal files selected");
    return spaceMapSelectionSummary(viewModel_->selectedApps(), viewModel_->selectedFilesAndFolders(),
                                    viewModel_->selectedBytes(), viewModel_->isCheckingSelectedApps());
}

QString SpaceMapRemovalModel::removeTitle() const
{
    if (!viewModel_)
        return {};
    // The count, once the remover took the files and folders; the applications go before it.
    if (viewModel_->isMovingItems() && !viewModel_->removalProgressLine().isEmpty())
        return viewModel_->removalProgressLine();
    // While a removal runs without a progress line yet, this gives "Removing…" instead of the
    // count.
    return spaceMapRemoveButtonTitle(viewModel_->selectedCount(), viewModel_->isMovingItems());
}

bool SpaceMapRemovalModel::canRemove() const
{
    // hasSelection has to stay first: the later terms dereference the view model.
    return hasSelection() && !viewModel_->isMovingItems() && !viewModel_->isCheckingSelectedApps();
}

bool SpaceMapRemovalModel::hasNotice() const
{
    return viewModel_ && (viewModel_->hasMoveReceipt() || viewModel_->hasOperationError());
}

bool SpaceMapRemovalModel::showsReceipt() const
{
    return viewModel_ && viewModel_->hasMoveReceipt();
}

bool SpaceMapRemovalModel::hidesMovedLine() const
{
    // showsReceipt comes first because the receipt is dereferenced, and there may be none.
    // movedLine and skippedSummary rely on the same order.
    return showsReceipt() && spaceMapReceiptHidesMovedLine(*viewModel_->moveReceipt());
}

QString SpaceMapRemovalModel::movedLine() const
{
    return showsReceipt() ? spaceMapReceiptMovedLine(*viewModel_->moveReceipt()) : QString();
}

QString SpaceMapRemovalModel::skippedSummary() const
{
    return showsReceipt() ? viewModel_->moveReceipt()->skippedSummary().value_or(QString()) : QString();
}

QString SpaceMapRemovalModel::errorText() const
{
    return viewModel_ ? viewModel_->operationErrorText() : QString();
}

bool SpaceMapRemovalModel::noticeIsWarning() const
{
    // A receipt decides alone, even if an error is present as well. Without a receipt, hasNotice
    // can only mean an error.
    return showsReceipt() ? hidesMovedLine() : hasNotice();
}

void SpaceMapRemovalModel::deselectAll()
{
    if (viewModel_)
        viewModel_->clearSelection();
}

void SpaceMapRemovalModel::requestRemoval()
{
    // Passing this check also means the view model is set, which the dereference in the last line
    // needs.
    if (!canRemove())
        return;
    // The answers come later, when the view model may be gone, so each holds a guarded pointer and
    // tests it before use. They pass on only the method and a flag, not the items the dialog
    // listed.
    LFRemovePresentation::PageAnswers answers;
    // The quit step asked the open applications to quit: none of them is skipped for being open.
    answers.onConfirmQuitting = [viewModel = viewModel_.guarded()](LFRemovalMethod method, const LFQuitOutcome&) {
        if (viewModel)
            viewModel->moveSelected(method == LFRemovalMethod::deletePermanently, false);
    };
    // No quit step went before this answer, so applications may still be open and the flag is the
    // opposite of the one above.
    answers.onConfirm = [viewModel = viewModel_.guarded()](LFRemovalMethod method) {
        if (viewModel)
            viewModel->moveSelected(method == LFRemovalMethod::deletePermanently, true);
    };
    presentation_->present(dialogContent(*viewModel_), std::move(answers));
}

void SpaceMapRemovalModel::dismissNotice()
{
    if (viewModel_)
        viewModel_->dismissNotice();
}

} // namespace corvane
