#pragma once

#include "tools/junk/JunkCleanupViewModel.h"
#include "ui/ViewModelBinding.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// What the System Junk page keeps of its own, the pending confirmation, and the words it shows
// around the results. The review copies the selection and the held applications when it opens,
// so later changes of the view model leave an open dialog as it was; confirming closes it
// before the view model is asked to clean. GUI thread.
class JunkCleanupPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(corvane::JunkCleanupViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(corvane::LFRemovePresentation* removal READ removal CONSTANT)
    // The state's case name, which keys the cross-fade: "idle", "ready", "scanning", "cleaning",
    // "completed" or "failed".
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY stateChanged)
    Q_PROPERTY(QString scanningDetail READ scanningDetail NOTIFY stateChanged)
    Q_PROPERTY(QString cleaningDetail READ cleaningDetail NOTIFY stateChanged)
    Q_PROPERTY(double cleaningFraction READ cleaningFraction NOTIFY stateChanged)
    Q_PROPERTY(QString doneDetail READ doneDetail NOTIFY stateChanged)
    Q_PROPERTY(bool hasDoneNote READ hasDoneNote NOTIFY stateChanged)
    Q_PROPERTY(QString doneNote READ doneNote NOTIFY stateChanged)
    Q_PROPERTY(bool offersReviewRemaining READ offersReviewRemaining NOTIFY stateChanged)
    // The start page's tag: "never checked", or what the last scan found and how long ago, kept
    // current as the minutes pass.
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY idleTagChanged)

public:
    explicit JunkCleanupPageModel(QObject* parent = nullptr);
    ~JunkCleanupPageModel() override;

    JunkCleanupViewModel* viewModel() const { return viewModel_; }
    void setViewModel(JunkCleanupViewModel* viewModel);
    LFRemovePresentation* removal() const { return removal_; }

    QString phase() const;
    bool showsResults() const;
    QString scanningDetail() const;
    QString cleaningDetail() const;
    double cleaningFraction() const;
    QString doneDetail() const;
    bool hasDoneNote() const;
    QString doneNote() const;
    bool offersReviewRemaining() const;
    QString idleTag() const;

    // The results view's clean action: shows the confirmation of what is ticked now.
    Q_INVOKABLE void openReview();
    // A folder handed over by another tool, after the page took it from the app model.
    Q_INVOKABLE void focusOn(const QUrl& folder);
    // Any application quit.
    Q_INVOKABLE void applicationTerminated();

Q_SIGNALS:
    void viewModelChanged();
    void stateChanged();
    void idleTagChanged();

private:
    ViewModelBinding<JunkCleanupViewModel> viewModel_;
    LFRemovePresentation* removal_;
};

} // namespace corvane
