#pragma once

#include "SmartScanCheckupListModel.h"
#include "SmartScanPlaceListModel.h"

#include "ui/ViewModelBinding.h"
#include <QFuture>

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class SmartScanViewModel;
class StorageStatusModel;
class TuneUpModel;
class ValueRowsModel;

// What the Smart Scan page shows of the view model's state: which screen, and the figures and
// lines of that screen. It only reads; the page calls the view model's operations itself.
// GUI thread.
class SmartScanPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvane::SmartScanViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(corvane::StorageStatusModel* storageStatus READ storageStatus WRITE setStorageStatus NOTIFY
                   storageStatusChanged)
    // Whether the sidebar shows Developer Files; its places are listed only then.
    Q_PROPERTY(bool developerFilesShown READ developerFilesShown WRITE setDeveloperFilesShown NOTIFY changed)
    // The window's TuneUpModel, when there is one.
    Q_PROPERTY(QObject* tuneUp READ tuneUp WRITE setTuneUp NOTIFY tuneUpChanged)
    // A clean runs: its hero takes the place of every screen but the start and scanning ones.
    Q_PROPERTY(bool isCleaning READ isCleaning WRITE setCleaning NOTIFY changed)

    Q_PROPERTY(Screen screen READ screen NOTIFY changed)
    // The key the whole page cross-fades on: "start", "scan", "clean" or "content".
    Q_PROPERTY(QString section READ section NOTIFY changed)
    // The key the scroll content cross-fades on: the state's case name.
    Q_PROPERTY(QString contentPhase READ contentPhase NOTIFY changed)

    Q_PROPERTY(bool isStartBlocked READ isStartBlocked NOTIFY changed)
    Q_PROPERTY(QString storageUsed READ storageUsed NOTIFY storageChanged)
    Q_PROPERTY(QString storageFree READ storageFree NOTIFY storageChanged)
    Q_PROPERTY(QString storageTotal READ storageTotal NOTIFY storageChanged)
    Q_PROPERTY(double storageUsedFraction READ storageUsedFraction NOTIFY storageChanged)

    Q_PROPERTY(double scanFraction READ scanFraction NOTIFY changed)
    Q_PROPERTY(QString scanLocation READ scanLocation NOTIFY changed)
    Q_PROPERTY(double scanFoundBytes READ scanFoundBytes NOTIFY changed)
    Q_PROPERTY(corvane::SmartScanPlaceListModel* places READ places CONSTANT)

    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY changed)
    Q_PROPERTY(QString allTidyMessage READ allTidyMessage NOTIFY changed)
    Q_PROPERTY(bool showsCheckups READ showsCheckups NOTIFY changed)
    // The report's "also worth a look" pills, for the desk and the all-tidy screen.
    Q_PROPERTY(corvane::SmartScanCheckupListModel* checkups READ checkups CONSTANT)
    Q_PROPERTY(QString approvedLine READ approvedLine NOTIFY changed)
    Q_PROPERTY(double doneFreedBytes READ doneFreedBytes NOTIFY changed)
    Q_PROPERTY(QString doneTitle READ doneTitle NOTIFY changed)
    Q_PROPERTY(QString doneDetail READ doneDetail NOTIFY changed)
    // The done screen's list of the quick fixes the clean planned, each with what it came to
    // (QuickFixRole); empty when it planned none.
    Q_PROPERTY(QAbstractItemModel* quickFixRows READ quickFixRowsModel CONSTANT)
    Q_PROPERTY(bool hasQuickFixRows READ hasQuickFixRows NOTIFY changed)
    Q_PROPERTY(QString stoppedMessage READ stoppedMessage NOTIFY changed)

public:
    // Capitalised, as QML reads them.
    enum class Screen { Start, Scanning, Cleaning, Desk, AllTidy, Verifying, Done, Stopped, Failed, Nothing };
    Q_ENUM(Screen)
    enum class QuickFixRole { fixTitle = Qt::UserRole + 1, fixStatus, fixSymbol, fixNeedsAttention };
    Q_ENUM(QuickFixRole)

    explicit SmartScanPageModel(QObject* parent = nullptr);
    ~SmartScanPageModel() override;

    SmartScanViewModel* viewModel() const { return viewModel_; }
    void setViewModel(SmartScanViewModel* viewModel);
    StorageStatusModel* storageStatus() const;
    void setStorageStatus(StorageStatusModel* model);
    bool developerFilesShown() const { return developerFilesShown_; }
    void setDeveloperFilesShown(bool shown);
    bool isCleaning() const { return isCleaning_; }
    void setCleaning(bool cleaning);
    QObject* tuneUp() const;
    void setTuneUp(QObject* tuneUp);

    // The desk's quick fixes: exactly the runnable fixes Smart Scan offers, none when none can
    // run (never every runnable fix). Nothing without a tune-up model.
    Q_INVOKABLE void runQuickFixes();
    static QFuture<void> runQuickFixes(TuneUpModel& tuneUp);

    Screen screen() const { return screen_; }
    QString section() const;
    QString contentPhase() const { return contentPhase_; }
    bool isStartBlocked() const { return isStartBlocked_; }
    QString storageUsed() const { return storageUsed_; }
    QString storageFree() const { return storageFree_; }
    QString storageTotal() const { return storageTotal_; }
    double storageUsedFraction() const { return storageUsedFraction_; }
    double scanFraction() const { return scanFraction_; }
    QString scanLocation() const { return scanLocation_; }
    double scanFoundBytes() const { return double(scanFoundBytes_); }
    SmartScanPlaceListModel* places() const { return places_; }
    QString failureMessage() const { return failureMessage_; }
    QString allTidyMessage() const { return allTidyMessage_; }
    bool showsCheckups() const { return showsCheckups_; }
    SmartScanCheckupListModel* checkups() const { return checkups_; }
    QString approvedLine() const { return approvedLine_; }
    double doneFreedBytes() const { return double(doneFreedBytes_); }
    QString doneTitle() const { return doneTitle_; }
    QString doneDetail() const { return doneDetail_; }
    ValueRowsModel* quickFixRows() const { return quickFixRows_; }
    QAbstractItemModel* quickFixRowsModel() const;
    bool hasQuickFixRows() const;
    QString stoppedMessage() const { return stoppedMessage_; }

Q_SIGNALS:
    void viewModelChanged();
    void tuneUpChanged();
    void storageStatusChanged();
    void changed();
    void storageChanged();

private:
    void refresh();
    void refreshStorage();

    ViewModelBinding<SmartScanViewModel> viewModel_;
    ViewModelBinding<StorageStatusModel> storageStatus_;
    QPointer<TuneUpModel> tuneUp_;
    bool developerFilesShown_ = true;
    bool isCleaning_ = false;
    Screen screen_ = Screen::Start;
    QString contentPhase_;
    bool isStartBlocked_ = false;
    QString storageUsed_;
    QString storageFree_;
    QString storageTotal_;
    double storageUsedFraction_ = 0;
    double scanFraction_ = 0;
    QString scanLocation_;
    qint64 scanFoundBytes_ = 0;
    SmartScanPlaceListModel* places_;
    QString failureMessage_;
    QString allTidyMessage_;
    bool showsCheckups_ = false;
    SmartScanCheckupListModel* checkups_;
    ValueRowsModel* quickFixRows_;
    QString approvedLine_;
    qint64 doneFreedBytes_ = 0;
    QString doneTitle_;
    QString doneDetail_;
    QString stoppedMessage_;
};

} // namespace corvane
