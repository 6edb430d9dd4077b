#pragma once

#include "tools/veviroduz/view/VevirOduzToolViewModel.h"
#include "ui/ViewModelBinding.h"
#include "ui/remove/LFRemoveDialog.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class LFRemovePresentation;

// What the Space Map page shows of its ticks and removals: the bottom bar's texts, the notice
// strip's receipt or error, and the remove dialog, which it presents over the page and answers
// into the view model. Recomputed from the view model on every read; GUI thread.
class SpaceMapRemovalModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvane::VevirOduzToolViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // For LFRemovePresenter; presented while the page confirms a removal.
    Q_PROPERTY(QObject* presentation READ presentationObject CONSTANT)
    Q_PROPERTY(bool confirmsMove READ confirmsMove NOTIFY confirmsMoveChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(QString selectionSummary READ selectionSummary NOTIFY changed)
    // "Removing 120 of 4,210 items…" while the remover takes the files and folders.
    Q_PROPERTY(QString removeTitle READ removeTitle NOTIFY removeTitleChanged)
    // Not while a removal runs or a ticked application is still under review.
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    // The notice strip: the receipt when there is one, else the error.
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY changed)
    Q_PROPERTY(bool showsReceipt READ showsReceipt NOTIFY changed)
    Q_PROPERTY(bool hidesMovedLine READ hidesMovedLine NOTIFY changed)
    Q_PROPERTY(QString movedLine READ movedLine NOTIFY changed)
    Q_PROPERTY(QString skippedSummary READ skippedSummary NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // An error, or a receipt of nothing moved and something left alone.
    Q_PROPERTY(bool noticeIsWarning READ noticeIsWarning NOTIFY changed)

public:
    explicit SpaceMapRemovalModel(QObject* parent = nullptr);
    ~SpaceMapRemovalModel() override;

    // The remove dialog for what is ticked now. A ticked application that runs is counted once:
    // the dialog adds the bytes of the open applications it will quit to `bytes` itself.
    static LFRemoveDialog::Content dialogContent(const VevirOduzToolViewModel& viewModel);

    VevirOduzToolViewModel* viewModel() const { return viewModel_; }
    void setViewModel(VevirOduzToolViewModel* viewModel);
    LFRemovePresentation* presentation() const { return presentation_; }
    QObject* presentationObject() const;
    bool confirmsMove() const;

    bool hasSelection() const;
    QString selectionSummary() const;
    QString removeTitle() const;
    bool canRemove() const;
    bool hasNotice() const;
    bool showsReceipt() const;
    bool hidesMovedLine() const;
    QString movedLine() const;
    QString skippedSummary() const;
    QString errorText() const;
    bool noticeIsWarning() const;

    // "Deselect All".
    Q_INVOKABLE void deselectAll();
    // The Remove button: shows the dialog over the page.
    Q_INVOKABLE void requestRemoval();
    // "Dismiss": the receipt and the error go together.
    Q_INVOKABLE void dismissNotice();

Q_SIGNALS:
    void viewModelChanged();
    void confirmsMoveChanged();
    void changed();
    // With every change, and alone as a removal's count moves on, so nothing else is read again.
    void removeTitleChanged();

private:
    ViewModelBinding<VevirOduzToolViewModel> viewModel_;
    LFRemovePresentation* presentation_;
};

} // namespace corvane
