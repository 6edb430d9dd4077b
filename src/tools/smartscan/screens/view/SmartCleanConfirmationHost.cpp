/*
 * Keeps one remove dialog in step with the clean controller's pending confirmation, in both
 * directions. The controller's cleanToConfirmChanged runs followConfirmation, which presents or
 * dismisses the dialog; the dialog's presentedChanged runs presentationClosed, which cancels the
 * confirmation. The presenting_ flag keeps the second path quiet while the first swaps dialogs.
 */
#include "SmartCleanConfirmationHost.h"

#include "tools/smartscan/screens/SmartCleanController.h"
#include "ui/remove/LFRemovePresentation.h"

namespace corvane {

SmartCleanConfirmationHost::SmartCleanConfirmationHost(QObject* parent)
    : QObject(parent)
    , presentation_(new LFRemovePresentation(this))
{
    connect(presentation_, &LFRemovePresentation::presentedChanged, this,
            &SmartCleanConfirmationHost::presentationClosed);
}

SmartCleanConfirmationHost::~SmartCleanConfirmationHost() = default;

void SmartCleanConfirmationHost::setController(SmartCleanController* controller)
{
    if (controller == controller_)
        return;
    disconnect(controllerConnection_);
    controller_ = controller;
    if (controller_) {
        controllerConnection_ = connect(controller_, &SmartCleanController::cleanToConfirmChanged, this,
                                        &SmartCleanConfirmationHost::followConfirmation);
    }
    // Run at once, not only on the next signal: the new controller may already hold a
    // confirmation, and a null one must take down the previous dialog.
    followConfirmation();
    Q_EMIT controllerChanged();
}

QObject* SmartCleanConfirmationHost::presentationObject() const
{
    return presentation_;
}

void SmartCleanConfirmationHost::followConfirmation()
{
    if (!controller_ || !controller_->hasCleanToConfirm()) {
        presentation_->dismiss();
        return;
    }
    LFRemovePresentation::PageAnswers answers;
    // Captures a copy of the QPointer, not `this`: it turns null if the controller is destroyed
    // while the dialog is open, and the answer is then dropped.
    answers.onConfirmQuitting = [controller = controller_](LFRemovalMethod method, const LFQuitOutcome& outcome) {
        if (controller)
            controller->confirmQuitting(method, outcome);
    };
    answers.onConfirm = [controller = controller_](LFRemovalMethod method) {
        if (controller)
            controller->confirmClean(method);
    };
    // A dialog still shown for an earlier confirmation closes without dropping the new one.
    presenting_ = true;
    presentation_->present(controller_->cleanToConfirm()->dialogContent(), std::move(answers));
    presenting_ = false;
}

void SmartCleanConfirmationHost::presentationClosed()
{
    // Cancel, a click beside the card and Escape drop the confirmation; the answers have
    // dropped it already.
    if (presenting_ || presentation_->isPresented() || !controller_)
        return;
    controller_->cancelConfirmation();
}

} // namespace corvane
