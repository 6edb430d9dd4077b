#pragma once

#include "access/AuthorizedScanRoot.h"
#include "access/ScanRootAccess.h"
#include "ui/AuthorizedRootsProperty.h"
#include "ui/ViewModelBinding.h"
#include "ui/remove/FreeSpaceBeforeRemoval.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvane {

class LargeOldFilesViewModel;
class LFRemovePresentation;

// What the Large & Old Files page keeps while it is on screen and what it shows of the tool's
// view model: the face, the scanning figures, the remove dialog with the free space measured
// before a permanent deletion, the done page, the removal alert, and each record's file URL
// inside its root. It acts only through the view model. GUI thread.
class LargeOldFilesPageModel : public QObject, public AuthorizedRootsProperty<LargeOldFilesPageModel> {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QObject* viewModel READ viewModelObject WRITE setViewModelObject NOTIFY viewModelChanged)
    // The folders the app may read, as the shell hands them over; undefined is none.
    Q_PROPERTY(QList<corvane::AuthorizedScanRoot> authorizedRoots READ authorizedRoots WRITE setAuthorizedRoots RESET
                   resetAuthorizedRoots NOTIFY authorizedRootsChanged)
    Q_PROPERTY(QObject* removal READ removalObject CONSTANT)

    // "scanning", "done", "loading", "emptyInventory", "loaded" or "failed".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY phaseChanged)
    // The start page's tag: "never checked", or what the last scan found and how long ago, kept
    // current as the minutes pass.
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY idleTagChanged)
    // The share of the scan done, when a progress has come and the scan can tell.
    Q_PROPERTY(bool hasScanFraction READ hasScanFraction NOTIFY scanProgressChanged)
    Q_PROPERTY(double scanFraction READ scanFraction NOTIFY scanProgressChanged)
    Q_PROPERTY(QString scanDetail READ scanDetail NOTIFY scanProgressChanged)
    Q_PROPERTY(QString scanLocation READ scanLocation NOTIFY scanProgressChanged)
    Q_PROPERTY(double scanFoundBytes READ scanFoundBytes NOTIFY scanProgressChanged)

    Q_PROPERTY(double removedBytes READ removedBytes NOTIFY doneChanged)
    Q_PROPERTY(QString doneDetail READ doneDetail NOTIFY doneChanged)
    Q_PROPERTY(bool hasDoneNote READ hasDoneNote NOTIFY doneChanged)
    Q_PROPERTY(QString doneNote READ doneNote NOTIFY doneChanged)
    // Only after a permanent deletion whose volume could be read beforehand.
    Q_PROPERTY(bool hasFreeBefore READ hasFreeBefore NOTIFY doneChanged)
    Q_PROPERTY(qint64 freeBefore READ freeBefore NOTIFY doneChanged)
    Q_PROPERTY(bool offersReviewRemaining READ offersReviewRemaining NOTIFY doneChanged)

    Q_PROPERTY(bool showsAlert READ showsAlert NOTIFY alertChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertChanged)
    // Why the last scan failed, until read; "" else.
    Q_PROPERTY(QString scanFailure READ scanFailure NOTIFY scanFailureChanged)

public:
    // How the page reaches the host; each left empty takes the application's own.
    struct Environment {
        std::function<std::optional<qint64>()> homeFreeSpace; // volumeAvailableCapacity of the home
        ScanRootAccess access; // how roots are resolved for the records' URLs
    };

    explicit LargeOldFilesPageModel(QObject* parent = nullptr);
    explicit LargeOldFilesPageModel(Environment environment, QObject* parent = nullptr);
    ~LargeOldFilesPageModel() override;

    QObject* viewModelObject() const;
    void setViewModelObject(QObject* object);
    void setViewModel(LargeOldFilesViewModel* viewModel);
    LFRemovePresentation* removal() const { return removal_; }
    QObject* removalObject() const;

    QString phase() const;
    QString failureMessage() const;
    QString idleTag() const;
    bool hasScanFraction() const;
    double scanFraction() const;
    QString scanDetail() const;
    QString scanLocation() const;
    double scanFoundBytes() const;
    double removedBytes() const;
    QString doneDetail() const;
    bool hasDoneNote() const;
    QString doneNote() const;
    bool hasFreeBefore() const;
    qint64 freeBefore() const;
    bool offersReviewRemaining() const;
    bool showsAlert() const;
    QString alertMessage() const;
    QString scanFailure() const;

    // Each time the page is shown, and the error panel's retry.
    Q_INVOKABLE void reload();
    Q_INVOKABLE void startPersonalScan();
    Q_INVOKABLE void stopPersonalScan();
    // The results' Remove: the dialog for the ticked files; nothing when none is ticked.
    Q_INVOKABLE void requestRemoval();
    // The alert's OK or any other way it closes, and "Review what’s left".
    Q_INVOKABLE void dismissRemovalResult();
    // The done page's "Start over": the result cleared, then the list.
    Q_INVOKABLE void startOver();
    // The scan failure's alert closed.
    Q_INVOKABLE void dismissScanFailure();
    // The file URL of a record of the results by its id, "" when it cannot be located.
    Q_INVOKABLE QString urlFor(const QString& recordId) const;

Q_SIGNALS:
    void viewModelChanged();
    void idleTagChanged();
    void authorizedRootsChanged();
    void phaseChanged();
    void scanProgressChanged();
    void doneChanged();
    void alertChanged();
    void scanFailureChanged();

private:
    void stateDidChange();

    Environment environment_;
    ViewModelBinding<LargeOldFilesViewModel> viewModel_;
    LFRemovePresentation* removal_;
    FreeSpaceBeforeRemoval freeBefore_;
    QString lastPhase_;
    // While one action of the page changes the view model in several steps.
    bool holdsPhase_ = false;
};

} // namespace corvane
