/*
 * Adapts the junk view model to the page: it derives phase, progress and closing texts on demand
 * and opens the confirmation that leads to cleaning. Nothing derived is stored, so the getters
 * read the view model afresh and the forwarded signals tell QML when to ask again. Without a view
 * model the getters fall back to idle, zero or empty values and the actions do nothing. Cleaning
 * runs from a snapshot through the removal presentation and back to the view model once the user
 * confirms.
 */
#include "JunkCleanupPageModel.h"

#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkPageTexts.h"
#include "ui/MinuteTick.h"
#include "ui/PhaseName.h"

#include <QVariant>

namespace corvane {

namespace {

const QString kTrashDetail = QStringLiteral("Put them back any time until you empty the Trash.");
const QString kDeleteNowDetail = QStringLiteral(
    "Deleted right away, so the space is free now. Caches and logs rebuild on their own when apps need them.");

} // namespace

JunkCleanupPageModel::JunkCleanupPageModel(QObject* parent)
    : QObject(parent)
    , removal_(new LFRemovePresentation(this))
{
    // "2.5 GB · 5 minutes ago" stays true while the start page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &JunkCleanupPageModel::idleTagChanged);
}

JunkCleanupPageModel::~JunkCleanupPageModel() = default;

void JunkCleanupPageModel::setViewModel(JunkCleanupViewModel* viewModel)
{
    // A new result is forwarded as stateChanged too, because showsResults depends on the result
    // and shares that signal with the properties that follow the state. The last scan has its own
    // signal, since only the idle tag reads it.
    const bool rebound = viewModel_.rebind(viewModel, [this](JunkCleanupViewModel& model, ViewModelConnections& made) {
        made = {
            connect(&model, &JunkCleanupViewModel::stateChanged, this, &JunkCleanupPageModel::stateChanged),
            connect(&model, &JunkCleanupViewModel::resultChanged, this, &JunkCleanupPageModel::stateChanged),
            connect(&model, &JunkCleanupViewModel::lastScanChanged, this, &JunkCleanupPageModel::idleTagChanged),
        };
    });
    if (!rebound)
        return;
    // The getters read through the view model, so a new one can change all of them at once, and
    // none of its own signals need fire for that.
    Q_EMIT viewModelChanged();
    Q_EMIT stateChanged();
    Q_EMIT idleTagChanged();
}

QString JunkCleanupPageModel::idleTag() const
{
    return viewModel_ ? viewModel_->lastScanSummary() : QStringLiteral("never checked");
}

QString JunkCleanupPageModel::phase() const
{
    const auto state = viewModel_ ? viewModel_->stateCase() : JunkCleanupViewModel::State::idle;
    return phaseName(QVariant::fromValue(state));
}

bool JunkCleanupPageModel::showsResults() const
{
    // A scan that found nothing leaves a result with no categories, which counts as nothing to
    // show.
    return viewModel_ && viewModel_->result() && !viewModel_->result()->categories.isEmpty();
}

QString JunkCleanupPageModel::scanningDetail() const
{
    return corvane::scanningDetail(viewModel_ ? viewModel_->inspectedItemCount() : 0);
}

QString JunkCleanupPageModel::cleaningDetail() const
{
    if (!viewModel_)
        return corvane::cleaningDetail(0, 0, 0);
    return corvane::cleaningDetail(viewModel_->cleaningTotalBytes(), viewModel_->completedItemCount(),
                                   viewModel_->totalItemCount());
}

double JunkCleanupPageModel::cleaningFraction() const
{
    return viewModel_ ? corvane::cleaningFraction(viewModel_->completedItemCount(), viewModel_->totalItemCount()) : 0;
}

QString JunkCleanupPageModel::doneDetail() const
{
    const JunkCleanupReceipt* receipt = viewModel_ ? viewModel_->state().receipt() : nullptr;
    // The done text is built from the receipt alone, so a state that carries none gives an empty
    // string.
    if (!receipt)
        return {};
    return junkDoneDetail(receipt->deletedCount(), receipt->skippedCount(), receipt->failedCount(),
                          receipt->skipMessages(), receipt->failureMessages(), receipt->goneCount());
}

bool JunkCleanupPageModel::hasDoneNote() const
{
    // Tests the same optional that doneNote() unwraps, so the flag and the text agree for a given
    // number of freed bytes.
    return viewModel_ && junkDoneNote(viewModel_->freedBytes()).has_value();
}

QString JunkCleanupPageModel::doneNote() const
{
    return viewModel_ ? junkDoneNote(viewModel_->freedBytes()).value_or(QString()) : QString();
}

bool JunkCleanupPageModel::offersReviewRemaining() const
{
    return showsResults();
}

void JunkCleanupPageModel::openReview()
{
    if (!viewModel_)
        return;
    // A copy: the dialog shows and cleans what was ticked now.
    const JunkCleanupSelectionSnapshot snapshot = viewModel_->selectionSnapshot();
    LFRemoveDialog::Content content;
    // The title counts items while the detail counts sections: 12 ticked items in 3 categories
    // pass 12 here and 3 below.
    content.title = junkCleanDialogTitle(snapshot.items.size());
    content.detail = junkCleanDialogDetail(snapshot.sections.size());
    content.bytes = snapshot.totalBytes;
    content.trashDetail = kTrashDetail;
    content.illustration =
        LFRemoveIllustration::files({QStringLiteral("log"), QStringLiteral("txt"), QStringLiteral("plist")});
    content.deleteNowDetail = kDeleteNowDetail;
    content.defaultMethod = LFRemovalMethod::moveToTrash;
    content.heldApps = viewModel_->heldApps();

    // Both answers capture this list by value, so what gets cleaned is what the dialog described,
    // even if ticks change while it is open.
    const QList<JunkCleanupItem> items = snapshot.items;
    // The answers run later, when the view model may be gone. They hold a guarded pointer and test
    // it before use, and they do not capture this page model.
    LFRemovePresentation::PageAnswers answers;
    // The method is not asked for: this page always deletes.
    answers.onConfirmQuitting = [viewModel = viewModel_.guarded(), items](LFRemovalMethod,
                                                                          const LFQuitOutcome& outcome) {
        if (viewModel)
            viewModel->clean(items, outcome.closed, outcome.reopenURLs);
    };
    // The answer when no applications were quit: it passes the items alone, whereas the one above
    // also hands over which applications were closed and what to reopen.
    answers.onConfirm = [viewModel = viewModel_.guarded(), items](LFRemovalMethod) {
        if (viewModel)
            viewModel->clean(items);
    };
    removal_->present(std::move(content), std::move(answers));
}

void JunkCleanupPageModel::focusOn(const QUrl& folder)
{
    // An empty URL means no folder was handed over, so any focus the view model already has is
    // left alone.
    if (viewModel_ && !folder.isEmpty())
        viewModel_->focusOn(folder);
}

void JunkCleanupPageModel::applicationTerminated()
{
    if (viewModel_)
        viewModel_->handleApplicationTermination();
}

} // namespace corvane
