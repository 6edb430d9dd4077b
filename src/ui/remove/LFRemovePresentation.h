#pragma once

#include "ui/remove/LFRemoveDialog.h"

#include <QObject>
#include <QPointer>

namespace corvane {

// How a tool page shows the remove dialog over itself: the page presents a fresh dialog, and
// every way out (an answer, Cancel, a click on the dimmed page, Escape) closes it again. The
// page's own answer runs first, then the presentation closes. The page gets no cancel answer.
class LFRemovePresentation : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPresented READ isPresented NOTIFY presentedChanged)
    // The dialog being shown; the last one stays readable while the card fades out.
    Q_PROPERTY(QObject* dialog READ dialogObject NOTIFY dialogChanged)

public:
    explicit LFRemovePresentation(QObject* parent = nullptr);
    ~LFRemovePresentation() override;

    // The page's answers; without onConfirmQuitting the dialog offers no quit step.
    struct PageAnswers {
        std::function<void(LFRemovalMethod, const LFQuitOutcome&)> onConfirmQuitting;
        std::function<void(LFRemovalMethod)> onConfirm;
    };

    // Builds a new dialog with nothing picked, no ticks of its own and a new quitter, and shows
    // it. A dialog still shown is closed first, without an answer.
    LFRemoveDialog* present(LFRemoveDialog::Content content, PageAnswers answers);

    bool isPresented() const { return presented_; }
    LFRemoveDialog* dialog() const { return dialog_; }
    QObject* dialogObject() const;

    // Closes without an answer: the scrim's click and the Escape key. A running quit step is
    // stopped and the apps that closed are opened again.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void presentedChanged();
    void dialogChanged();

private:
    void close();

    bool presented_ = false;
    QPointer<LFRemoveDialog> dialog_;
};

} // namespace corvane
