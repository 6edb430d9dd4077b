#pragma once

#include "tools/leftovers/AppLeftoversPageTexts.h"
#include "ui/ViewModelBinding.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvane {

class AppLeftoversViewModel;
class LFRemovePresentation;
class LeftoverEvidenceListModel;
class LeftoverFindingListModel;
class LeftoverItemListModel;

// What the App Leftovers page shows of its view model, worked out again on every change: the
// list's two sections, the finding in focus with its detail pane, the found line, the action bar
// and the outcome; and what the page keeps itself: the clicked finding, whether the remove dialog
// is up and the free space measured before a permanent deletion. GUI thread.
class AppLeftoversPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("tools/leftovers/AppLeftoversViewModel.h")
    Q_MOC_INCLUDE("LeftoverRowModels.h")
    Q_PROPERTY(corvane::AppLeftoversViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(corvane::LeftoverFindingListModel* findings READ findings CONSTANT)
    Q_PROPERTY(corvane::LeftoverItemListModel* items READ items CONSTANT)
    Q_PROPERTY(corvane::LeftoverEvidenceListModel* evidence READ evidence CONSTANT)
    // The screen: "idle", "scanning", "ready" (also while a removal runs), "completed", "failed".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    // The start page's tag: "never checked", or what the last scan found and how long ago, kept
    // current as the minutes pass.
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY idleTagChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY changed)
    Q_PROPERTY(int findingCount READ findingCount NOTIFY changed)
    // The found line, the breakdown and the action bar.
    Q_PROPERTY(QString foundCaption READ foundCaption NOTIFY changed)
    Q_PROPERTY(bool hasFoundNote READ hasFoundNote NOTIFY changed)
    Q_PROPERTY(QString foundNote READ foundNote NOTIFY changed)
    Q_PROPERTY(qint64 lookOnlyBytes READ lookOnlyBytes NOTIFY changed)
    Q_PROPERTY(qint64 yourCallBytes READ yourCallBytes NOTIFY changed)
    Q_PROPERTY(QString selectedBytesText READ selectedBytesText NOTIFY changed)
    Q_PROPERTY(QString selectionTail READ selectionTail NOTIFY changed)
    Q_PROPERTY(QString removeButtonTitle READ removeButtonTitle NOTIFY changed)
    Q_PROPERTY(bool removeDisabled READ removeDisabled NOTIFY changed)
    // The detail pane of the finding in focus.
    Q_PROPERTY(bool hasFocusedFinding READ hasFocusedFinding NOTIFY changed)
    Q_PROPERTY(QString focusedBundleIdentifier READ focusedBundleIdentifier NOTIFY changed)
    Q_PROPERTY(QString focusedName READ focusedName NOTIFY changed)
    Q_PROPERTY(QString focusedLetter READ focusedLetter NOTIFY changed)
    Q_PROPERTY(bool focusedSelectable READ focusedSelectable NOTIFY changed)
    Q_PROPERTY(QString paneExplanation READ paneExplanation NOTIFY changed)
    Q_PROPERTY(QString panePrimary READ panePrimary NOTIFY changed)
    Q_PROPERTY(QString paneSecondary READ paneSecondary NOTIFY changed)
    Q_PROPERTY(QString whyLabel READ whyLabel NOTIFY changed)
    Q_PROPERTY(QString whyExplanation READ whyExplanation NOTIFY changed)
    // The outcome.
    Q_PROPERTY(QString outcomeSentence READ outcomeSentence NOTIFY changed)
    Q_PROPERTY(bool hasFreeBefore READ hasFreeBefore NOTIFY freeBeforeChanged)
    Q_PROPERTY(qint64 freeBefore READ freeBeforeBytes NOTIFY freeBeforeChanged)
    // For LFRemovePresenter.
    Q_PROPERTY(QObject* presentation READ presentationObject CONSTANT)
    Q_PROPERTY(bool confirmsRemoval READ confirmsRemoval NOTIFY confirmsRemovalChanged)

public:
    // The host behind the page; fields left empty take the application's own.
    struct Environment {
        std::function<std::optional<qint64>()> freeSpace; // of the current user's home volume
        std::function<void(const QStringList& paths)> reveal; // in the file manager
        QString home; // the current user's home folder, for "~"
    };

    explicit AppLeftoversPageModel(QObject* parent = nullptr);
    AppLeftoversPageModel(Environment environment, QObject* parent = nullptr);
    ~AppLeftoversPageModel() override;

    AppLeftoversViewModel* viewModel() const { return viewModel_; }
    void setViewModel(AppLeftoversViewModel* viewModel);
    LeftoverFindingListModel* findings() const { return findings_; }
    LeftoverItemListModel* items() const { return items_; }
    LeftoverEvidenceListModel* evidence() const { return evidence_; }

    const leftovers_page::Figures& figures() const { return figures_; }
    const std::optional<QString>& focusedID() const { return focusedID_; }
    QString phase() const;
    QString idleTag() const;
    bool isCleaning() const;
    int findingCount() const;
    QString foundCaption() const;
    bool hasFoundNote() const;
    QString foundNote() const;
    qint64 lookOnlyBytes() const { return figures_.lookOnlyBytes; }
    qint64 yourCallBytes() const;
    QString selectedBytesText() const;
    QString selectionTail() const { return leftovers_page::selectionTail(figures_.selectedAppCount); }
    QString removeButtonTitle() const;
    bool removeDisabled() const { return figures_.selectedAppCount == 0; }
    bool hasFocusedFinding() const { return figures_.focused.has_value(); }
    QString focusedBundleIdentifier() const;
    QString focusedName() const;
    QString focusedLetter() const;
    bool focusedSelectable() const;
    QString paneExplanation() const;
    QString panePrimary() const;
    QString paneSecondary() const;
    QString whyLabel() const;
    QString whyExplanation() const;
    QString outcomeSentence() const;
    const std::optional<qint64>& freeBefore() const { return freeBefore_; }
    bool hasFreeBefore() const { return freeBefore_.has_value(); }
    qint64 freeBeforeBytes() const { return freeBefore_.value_or(0); }
    LFRemovePresentation* presentation() const { return presentation_; }
    QObject* presentationObject() const;
    bool confirmsRemoval() const;

    // A click on a finding's row.
    Q_INVOKABLE void focus(const QString& bundleIdentifier);
    // A finding's tick box.
    Q_INVOKABLE void toggleFinding(const QString& bundleIdentifier);
    // The action bar's "Remove": the dialog over the page, Trash first.
    Q_INVOKABLE void present();
    // "Show in Finder" of one place.
    Q_INVOKABLE void reveal(const QString& path);
    Q_INVOKABLE QString letterOf(const QString& name) const { return leftovers_page::ghostLetter(name); }

Q_SIGNALS:
    void viewModelChanged();
    void idleTagChanged();
    void changed();
    void freeBeforeChanged();
    void confirmsRemovalChanged();

private:
    // Remakes the rows and figures now, or once the view model's change in steps is whole.
    void refreshUnlessChanging();
    void refresh();
    void setFreeBefore(std::optional<qint64> bytes);

    Environment environment_;
    ViewModelBinding<AppLeftoversViewModel> viewModel_;
    LeftoverFindingListModel* findings_;
    LeftoverItemListModel* items_;
    LeftoverEvidenceListModel* evidence_;
    LFRemovePresentation* presentation_;
    leftovers_page::Figures figures_;
    std::optional<QString> focusedID_;
    std::optional<qint64> freeBefore_;
    bool refreshPending_ = false;
};

} // namespace corvane
