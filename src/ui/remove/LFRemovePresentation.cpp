/*
 * Wraps the page's answers so that each one also closes the presentation, and owns the dialog
 * built from them. Every way out ends in close(), while the old dialog object stays until the next
 * present() replaces it.
 */
#include "ui/remove/LFRemovePresentation.h"

namespace corvane {

LFRemovePresentation::LFRemovePresentation(QObject* parent)
    : QObject(parent)
{
}

LFRemovePresentation::~LFRemovePresentation() = default;

LFRemoveDialog* LFRemovePresentation::present(LFRemoveDialog::Content content, PageAnswers answers)
{
    if (presented_)
        close();
    // Deletion waits for the event loop, so a call still running in the old dialog can return
    // first.
    if (dialog_)
        dialog_->deleteLater();

    QPointer<LFRemovePresentation> self(this);
    LFRemoveDialog::Answers dialogAnswers;
    dialogAnswers.onConfirm = [self, onConfirm = std::move(answers.onConfirm)](LFRemovalMethod method) {
        if (onConfirm)
            onConfirm(method);
        if (self)
            self->close();
    };
    // Left empty when the page gives none: the dialog takes a set callback to mean that a quit
    // step is offered.
    if (answers.onConfirmQuitting) {
        dialogAnswers.onConfirmQuitting = [self, onConfirmQuitting = std::move(answers.onConfirmQuitting)](
                                              LFRemovalMethod method, const LFQuitOutcome& outcome) {
            onConfirmQuitting(method, outcome);
            if (self)
                self->close();
        };
    }
    dialogAnswers.onCancel = [self] {
        if (self)
            self->close();
    };
    dialog_ = new LFRemoveDialog(std::move(content), std::move(dialogAnswers), this);
    presented_ = true;
    Q_EMIT dialogChanged();
    Q_EMIT presentedChanged();
    return dialog_;
}

QObject* LFRemovePresentation::dialogObject() const
{
    return dialog_.data();
}

void LFRemovePresentation::dismiss()
{
    close();
}

void LFRemovePresentation::close()
{
    if (!presented_)
        return;
    // Cleared before leave(), so a nested close() returns at once.
    presented_ = false;
    // The card leaves the screen now even though its object lives on for the fade.
    if (dialog_)
        dialog_->leave();
    Q_EMIT presentedChanged();
}

} // namespace corvane
