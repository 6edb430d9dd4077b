#pragma once

#include "ui/remove/LFRemoveDialog.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class InstallersViewModel;
class LFRemovePresentation;

// Whether the Installers page shows its remove dialog, and the dialog it shows: what is ticked,
// Trash first. Confirming starts the removal of the ticked installers; the page learns how it
// went from the view model alone. One per page. GUI thread.
class InstallersRemoveConfirmation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvane::InstallersViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // For LFRemovePresenter.
    Q_PROPERTY(QObject* presentation READ presentationObject CONSTANT)
    Q_PROPERTY(bool confirmsRemoval READ confirmsRemoval NOTIFY confirmsRemovalChanged)

public:
    explicit InstallersRemoveConfirmation(QObject* parent = nullptr);
    ~InstallersRemoveConfirmation() override;

    // The dialog's content for the view model's ticks.
    static LFRemoveDialog::Content content(const InstallersViewModel& viewModel);

    InstallersViewModel* viewModel() const { return viewModel_; }
    void setViewModel(InstallersViewModel* viewModel);
    LFRemovePresentation* presentation() const { return presentation_; }
    QObject* presentationObject() const;
    bool confirmsRemoval() const;

    // Shows the dialog over the page.
    Q_INVOKABLE void present();

Q_SIGNALS:
    void viewModelChanged();
    void confirmsRemovalChanged();

private:
    QPointer<InstallersViewModel> viewModel_;
    LFRemovePresentation* presentation_;
};

} // namespace corvane
