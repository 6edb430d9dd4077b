#pragma once

#include "platform/foundation/ValueRowsModel.h"
#include "tools/performance/PerformanceViewModel.h"
#include "ui/ViewModelBinding.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace corvane {

// What the Performance page keeps of its own around the boost, and the words its boost views
// show: whether the review sheet is up, the app rows with their texts, the boost card's summary
// and the result's headline, tiles and sentences. Every tick goes through the view model, so
// the page's rows and the sheet's always agree. GUI thread.
class PerformanceBoostPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(corvane::PerformanceViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(bool showsBoostReview READ showsBoostReview NOTIFY showsBoostReviewChanged)

    // Which of the boost views the page shows, from the view model's state and snapshot.
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY pageChanged)
    Q_PROPERTY(bool showsResult READ showsResult NOTIFY pageChanged)
    Q_PROPERTY(bool showsBoostingOverlay READ showsBoostingOverlay NOTIFY pageChanged)
    Q_PROPERTY(bool showsFailurePanel READ showsFailurePanel NOTIFY pageChanged)
    Q_PROPERTY(bool showsObservingCard READ showsObservingCard NOTIFY pageChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY pageChanged)

    // ApplicationRole per app of the snapshot, then per app of the first eight.
    Q_PROPERTY(corvane::ValueRowsModel* applicationRows READ applicationRows CONSTANT)
    Q_PROPERTY(corvane::ValueRowsModel* heavyApplicationRows READ heavyApplicationRows CONSTANT)
    Q_PROPERTY(bool hasApplications READ hasApplications NOTIFY pageChanged)

    Q_PROPERTY(QString selectionSummary READ selectionSummary NOTIFY selectionChanged)
    Q_PROPERTY(bool canBoost READ canBoost NOTIFY selectionChanged)

    // The shown result; empty texts without one.
    Q_PROPERTY(QString resultTitle READ resultTitle NOTIFY pageChanged)
    Q_PROPERTY(QString resultSubtitle READ resultSubtitle NOTIFY pageChanged)
    Q_PROPERTY(QString cpuBeforeText READ cpuBeforeText NOTIFY pageChanged)
    Q_PROPERTY(QString cpuAfterText READ cpuAfterText NOTIFY pageChanged)
    Q_PROPERTY(QString pressureBeforeText READ pressureBeforeText NOTIFY pageChanged)
    Q_PROPERTY(QString pressureAfterText READ pressureAfterText NOTIFY pageChanged)
    Q_PROPERTY(QString closedCountText READ closedCountText NOTIFY pageChanged)
    Q_PROPERTY(QString closedSentence READ closedSentence NOTIFY pageChanged)
    Q_PROPERTY(bool hasMemorySentence READ hasMemorySentence NOTIFY pageChanged)
    Q_PROPERTY(QString memorySentence READ memorySentence NOTIFY pageChanged)

public:
    enum class ApplicationRole {
        processIdentifier = Qt::UserRole + 1,
        name,
        applicationURL, // empty without one
        bundleIdentifier, // empty without one
        cpuText,
        memoryText,
        observedText,
        reviewDetail,
        selectLabel,
        isSelected, // ticked to be asked to quit
    };
    Q_ENUM(ApplicationRole)

    // How the page reaches the host; left empty, the desktop's own.
    struct Environment {
        // Asks for the Login Items settings; false when nothing could open them.
        std::function<bool()> openLoginItemsSettings;
    };

    // The page shows at most this many heavy apps.
    static constexpr int heavyApplicationLimit = 8;

    explicit PerformanceBoostPageModel(QObject* parent = nullptr);
    PerformanceBoostPageModel(Environment environment, QObject* parent = nullptr);
    ~PerformanceBoostPageModel() override;

    PerformanceViewModel* viewModel() const { return viewModel_; }
    void setViewModel(PerformanceViewModel* viewModel);
    bool showsBoostReview() const { return showsBoostReview_; }

    bool hasSnapshot() const;
    bool showsResult() const;
    bool showsBoostingOverlay() const;
    bool showsFailurePanel() const;
    bool showsObservingCard() const;
    QString failureMessage() const;

    ValueRowsModel* applicationRows() const { return applicationRows_; }
    ValueRowsModel* heavyApplicationRows() const { return heavyApplicationRows_; }
    bool hasApplications() const;

    QString selectionSummary() const;
    bool canBoost() const;

    QString resultTitle() const;
    QString resultSubtitle() const;
    QString cpuBeforeText() const;
    QString cpuAfterText() const;
    QString pressureBeforeText() const;
    QString pressureAfterText() const;
    QString closedCountText() const;
    QString closedSentence() const;
    bool hasMemorySentence() const;
    QString memorySentence() const;

    // A checkbox of an app was clicked, on the page or in the sheet.
    Q_INVOKABLE void toggleSelection(int processIdentifier);
    // "Review & Boost": the sheet, also with nothing ticked.
    Q_INVOKABLE void openReview();
    // "Cancel", or the sheet closed by the system's own means.
    Q_INVOKABLE void closeReview();
    // "Review Verified Cleanup": the sheet closes, then the page asks for Developer Files.
    Q_INVOKABLE void reviewVerifiedCleanup();
    // "Boost My Mac": the sheet closes, then the boost starts; nothing with nothing ticked.
    Q_INVOKABLE void boostMyMac();
    // "Manage Login Items": the settings are asked for; nothing here changes.
    Q_INVOKABLE void manageLoginItems();
    // The result's "Done".
    Q_INVOKABLE void finishBoost();

Q_SIGNALS:
    void viewModelChanged();
    void showsBoostReviewChanged();
    void pageChanged();
    void selectionChanged();
    // The page's openVerifiedCleanup.
    void verifiedCleanupRequested();

private:
    const PerformanceBoostResult* result() const;
    void setShowsBoostReview(bool shows);
    void refreshApplicationRows();

    Environment environment_;
    ViewModelBinding<PerformanceViewModel> viewModel_;
    bool showsBoostReview_ = false;
    ValueRowsModel* applicationRows_;
    ValueRowsModel* heavyApplicationRows_;
};

} // namespace corvane
