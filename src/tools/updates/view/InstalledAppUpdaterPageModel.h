#pragma once

#include "platform/foundation/ValueRowsModel.h"
#include "tools/updates/InstalledAppUpdaterViewModel.h"
#include "ui/ViewModelBinding.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvane {

class UpdateCardListModel;

// What the Updates page shows of its view model: the page's phase, the checking view's counter,
// line and fraction, the header's subtitle, the banner with its icon fan, the line about
// unreachable sources, the cards of the visible candidates and the words of both alerts. It
// starts the view model's scan and hand-offs for the page. GUI thread.
class InstalledAppUpdaterPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("UpdateCardRows.h")

    Q_PROPERTY(
        corvane::InstalledAppUpdaterViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // The state's case name, with ready, openingUpdaters and completed all "ready".
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY stateChanged)
    Q_PROPERTY(bool isOpeningUpdaters READ isOpeningUpdaters NOTIFY stateChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY stateChanged)
    Q_PROPERTY(QString handOffMessage READ handOffMessage NOTIFY stateChanged)

    // The checked count and the fraction are there from the first report on.
    Q_PROPERTY(bool hasFoundCount READ hasFoundCount NOTIFY progressChanged)
    Q_PROPERTY(int foundCount READ foundCount NOTIFY progressChanged)
    Q_PROPERTY(QString checkingDetail READ checkingDetail NOTIFY progressChanged)
    Q_PROPERTY(bool hasFraction READ hasFraction NOTIFY progressChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY progressChanged)

    // Also announced with each change of state, so the relative date is worked out afresh.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY resultChanged)
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY lastCheckedAtChanged)
    Q_PROPERTY(bool hasCandidates READ hasCandidates NOTIFY resultChanged)
    Q_PROPERTY(int candidateCount READ candidateCount NOTIFY resultChanged)
    // With no source that told, the panel says so rather than that every app is up to date.
    Q_PROPERTY(bool sourcesTold READ sourcesTold NOTIFY resultChanged)
    Q_PROPERTY(QString allClearHeadline READ allClearHeadline NOTIFY resultChanged)
    Q_PROPERTY(QString allClearAccent READ allClearAccent NOTIFY resultChanged)
    Q_PROPERTY(QString allClearMessage READ allClearMessage NOTIFY resultChanged)
    Q_PROPERTY(QString unreachableSourcesLine READ unreachableSourcesLine NOTIFY resultChanged)
    Q_PROPERTY(QString bannerTitleLead READ bannerTitleLead NOTIFY resultChanged)
    Q_PROPERTY(QString bannerTitleAccent READ bannerTitleAccent CONSTANT)
    Q_PROPERTY(QString bannerDetail READ bannerDetail NOTIFY resultChanged)
    Q_PROPERTY(QString updateAllTitle READ updateAllTitle NOTIFY resultChanged)
    Q_PROPERTY(QString confirmationTitle READ confirmationTitle NOTIFY resultChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY resultChanged)

    Q_PROPERTY(corvane::UpdateCardListModel* cards READ cards CONSTANT)
    // "No apps match your search." in place of the cards a search left none of.
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY cardsChanged)
    // FanIconRole per app of the first three visible candidates.
    Q_PROPERTY(corvane::ValueRowsModel* fanIcons READ fanIcons CONSTANT)
    // The orders offered, as the view model's sorts; sortTitle names each.
    Q_PROPERTY(QList<int> sortOptions READ sortOptions CONSTANT)

public:
    enum class FanIconRole {
        candidateID = Qt::UserRole + 1,
        applicationURL,
        bundleIdentifier,
    };
    Q_ENUM(FanIconRole)

    // How the page reads the time; each left empty takes the system's.
    struct Environment {
        std::function<QDateTime()> now;
        std::optional<QTimeZone> zone; // the days of the last-use phrase and the release date
    };

    explicit InstalledAppUpdaterPageModel(QObject* parent = nullptr);
    InstalledAppUpdaterPageModel(Environment environment, QObject* parent = nullptr);
    ~InstalledAppUpdaterPageModel() override;

    InstalledAppUpdaterViewModel* viewModel() const { return viewModel_; }
    void setViewModel(InstalledAppUpdaterViewModel* viewModel);

    QString phase() const;
    bool isBusy() const;
    bool isOpeningUpdaters() const;
    bool isCompleted() const;
    QString handOffMessage() const;

    bool hasFoundCount() const;
    int foundCount() const; // 0 before the first report
    QString checkingDetail() const;
    bool hasFraction() const;
    double fraction() const; // 0 without one

    QString subtitle() const;
    QString idleTag() const;
    bool hasCandidates() const;
    int candidateCount() const;
    bool sourcesTold() const;
    QString allClearHeadline() const;
    QString allClearAccent() const;
    QString allClearMessage() const;
    QString unreachableSourcesLine() const;
    QString bannerTitleLead() const;
    QString bannerTitleAccent() const;
    QString bannerDetail() const;
    QString updateAllTitle() const;
    QString confirmationTitle() const;
    QString confirmationMessage() const;

    UpdateCardListModel* cards() const { return cards_; }
    QString noMatchText() const;
    ValueRowsModel* fanIcons() const { return fanIcons_; }
    QList<int> sortOptions() const;
    Q_INVOKABLE QString sortTitle(int sort) const;

    // "Check for updates", the error panel's retry.
    Q_INVOKABLE void scan();
    // "Update All" in the confirmation.
    Q_INVOKABLE void updateAll();
    // A card's hand-off button; a candidate no longer in the result is left alone.
    Q_INVOKABLE void update(const QString& candidateID);

Q_SIGNALS:
    void viewModelChanged();
    void stateChanged();
    void progressChanged();
    void resultChanged();
    void lastCheckedAtChanged();
    void cardsChanged();

private:
    void refreshCards();

    Environment environment_;
    ViewModelBinding<InstalledAppUpdaterViewModel> viewModel_;
    UpdateCardListModel* cards_;
    ValueRowsModel* fanIcons_;
};

} // namespace corvane
