#pragma once

#include "tools/performance/PerformanceViewModel.h"
#include "ui/ViewModelBinding.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QAbstractItemModel;

namespace corvane {

class ValueRowsModel;

// What the Performance page shows of its measurements: the health card, the four metric tiles,
// the Low Power notice and the findings with the explanations the user opened. The opened
// explanations are the page's own and outlive the findings they belong to, so one that comes
// back shows open again. GUI thread.
class PerformanceOverviewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

    Q_PROPERTY(corvane::PerformanceViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)

    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY snapshotChanged)
    // "Check again" is off exactly while a pass measures.
    Q_PROPERTY(bool canCheckAgain READ canCheckAgain NOTIFY stateChanged)

    // The health card: the gauge follows the grade even before the first measurement; the
    // verdict and explanation say it is observing until then.
    Q_PROPERTY(Tint healthTint READ healthTint NOTIFY healthChanged)
    Q_PROPERTY(double healthEndFraction READ healthEndFraction NOTIFY healthChanged)
    Q_PROPERTY(QString healthSymbol READ healthSymbol NOTIFY healthChanged)
    Q_PROPERTY(QString verdict READ verdict NOTIFY healthChanged)
    Q_PROPERTY(QString explanation READ explanation NOTIFY healthChanged)
    // "Observed" and "Updated … ago" are said of one reading and change together.
    Q_PROPERTY(QString observedText READ observedText NOTIFY stampChanged)
    Q_PROPERTY(QString updatedText READ updatedText NOTIFY stampChanged)

    // TileRole per tile; no rows without a measurement.
    Q_PROPERTY(QAbstractItemModel* tiles READ tilesModel CONSTANT)
    Q_PROPERTY(bool showsLowPowerNotice READ showsLowPowerNotice NOTIFY snapshotChanged)

    // OpportunityRole per finding, in the findings' order.
    Q_PROPERTY(QAbstractItemModel* opportunities READ opportunitiesModel CONSTANT)
    Q_PROPERTY(int opportunityCount READ opportunityCount NOTIFY opportunitiesChanged)
    Q_PROPERTY(QString opportunityCountText READ opportunityCountText NOTIFY opportunitiesChanged)

public:
    // The page's colours by name.
    enum class Tint { Green, Blue, Orange, Red, Ink };
    Q_ENUM(Tint)
    enum class TileRole { title = Qt::UserRole + 1, symbol, value, tint, detail };
    Q_ENUM(TileRole)
    // What a finding's button does; None: only "Why?".
    enum class Action { None, Select, ReviewCleanup };
    Q_ENUM(Action)
    // actionText: "Review", "Selected", "Review Cleanup", or empty without a button.
    enum class OpportunityRole {
        opportunityId = Qt::UserRole + 1,
        title,
        hint,
        detail,
        systemImage,
        action,
        actionText,
        expanded
    };
    Q_ENUM(OpportunityRole)

    struct Environment {
        // The time "Updated … ago" counts to; the wall clock when empty.
        std::function<QDateTime()> now;
    };

    explicit PerformanceOverviewModel(QObject* parent = nullptr);
    PerformanceOverviewModel(Environment environment, QObject* parent = nullptr);
    ~PerformanceOverviewModel() override;

    PerformanceViewModel* viewModel() const { return viewModel_; }
    void setViewModel(PerformanceViewModel* viewModel);

    bool hasSnapshot() const;
    bool canCheckAgain() const;
    Tint healthTint() const;
    double healthEndFraction() const;
    QString healthSymbol() const;
    QString verdict() const;
    QString explanation() const;
    QString observedText() const;
    QString updatedText() const;
    QAbstractItemModel* tilesModel() const;
    bool showsLowPowerNotice() const;
    QAbstractItemModel* opportunitiesModel() const;
    int opportunityCount() const;
    QString opportunityCountText() const;

    const QSet<QString>& expandedOpportunityIdentifiers() const { return expanded_; }

    // "Why?": opens the finding's explanation, or closes it when open.
    Q_INVOKABLE void toggleExplanation(const QString& id);
    // The finding's button: ticks or unticks its app, or asks for the verified cleanup.
    Q_INVOKABLE void performAction(const QString& id);
    // Time moved on: "Updated … ago" is said again.
    Q_INVOKABLE void refreshUpdatedText();

Q_SIGNALS:
    void viewModelChanged();
    void snapshotChanged();
    void stateChanged();
    void healthChanged();
    void stampChanged();
    void opportunitiesChanged();
    // The page's openVerifiedCleanup.
    void verifiedCleanupRequested();

private:
    // The reading the stamp speaks of, taken whole from one snapshot.
    struct Stamp {
        double observedDuration = 0;
        QDateTime capturedAt;
    };

    void takeStamp();
    void rebuildTiles();
    void rebuildOpportunities();

    Environment environment_;
    ViewModelBinding<PerformanceViewModel> viewModel_;
    ValueRowsModel* tiles_;
    ValueRowsModel* opportunities_;
    QSet<QString> expanded_;
    std::optional<Stamp> stamp_;
};

} // namespace corvane
