/*
 * Builds the remove dialog from the view model's ticks and carries the confirmed method back to
 * it. Control runs from present() through content() to the presentation, which calls onConfirm
 * with the chosen method. Whether the dialog is open is held by the presentation alone:
 * confirmsRemoval() asks it each time, and its change signal is passed on.
 */
#include "InstallersRemoveConfirmation.h"

#include "tools/smartscan/installers/InstallersPageText.h"
#include "tools/smartscan/installers/InstallersViewModel.h"
#include "tools/smartscan/trashfinds/InstallerFile.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QStringList>

namespace corvane {

InstallersRemoveConfirmation::InstallersRemoveConfirmation(QObject* parent)
    : QObject(parent)
    , presentation_(new LFRemovePresentation(this))
{
    connect(presentation_, &LFRemovePresentation::presentedChanged, this,
            &InstallersRemoveConfirmation::confirmsRemovalChanged);
}

InstallersRemoveConfirmation::~InstallersRemoveConfirmation() = default;

LFRemoveDialog::Content InstallersRemoveConfirmation::content(const InstallersViewModel& viewModel)
{
    LFRemoveDialog::Content content;
    content.title = installers_text::removeDialogTitle(viewModel.selectedCount(), viewModel.selectedFileName());
    QStringList ticked;
    for (const InstallerFile& installer : viewModel.selectedInstallers())
        ticked.append(installer.id());
    content.detail = installers_text::removeDialogDetail(ticked);
    content.bytes = viewModel.selectedBytes();
    content.trashDetail = QStringLiteral("Put them back from the Trash if you need one again.");
    content.illustration = LFRemoveIllustration::files({QString(), QString(), QString()});
    content.defaultMethod = LFRemovalMethod::moveToTrash;
    return content;
}

void InstallersRemoveConfirmation::setViewModel(InstallersViewModel* viewModel)
{
    if (viewModel == viewModel_)
        return;
    viewModel_ = viewModel;
    Q_EMIT viewModelChanged();
}

QObject* InstallersRemoveConfirmation::presentationObject() const
{
    return presentation_;
}

bool InstallersRemoveConfirmation::confirmsRemoval() const
{
    return presentation_->isPresented();
}

void InstallersRemoveConfirmation::present()
{
    // Null before a view model is set, and again once it is destroyed, as QPointer clears itself.
    if (!viewModel_)
        return;
    LFRemovePresentation::PageAnswers answers;
    // The removal runs on; its outcome reaches the page through the view model's state.
    answers.onConfirm = [viewModel = viewModel_](LFRemovalMethod method) {
        // The captured QPointer ties the answer to the view model the dialog was built from, even
        // if setViewModel() puts in another meanwhile. Once that view model is destroyed,
        // confirming does nothing. Dropping the returned future does not cancel the removal.
        if (viewModel)
            viewModel->removeSelected(method);
    };
    presentation_->present(content(*viewModel_), std::move(answers));
}

} // namespace corvane
