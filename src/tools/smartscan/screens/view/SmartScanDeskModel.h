#pragma once

#include "SmartScanFolderListModel.h"
#include "tools/smartscan/screens/InsidePartsMemo.h"
#include "tools/smartscan/screens/SmartScanDeskTicks.h"
#include "tools/smartscan/screens/SmartScanResultFolder.h"

#include "ui/ViewModelBinding.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

class SmartScanViewModel;
class TuneUpModel;

// The results desk of Smart Scan: its view state (the focused folder, the opened finding and
// the search and order of that finding's list) and everything the desk shows, computed once
// per change of the report, the ticks, the tune-up fixes or the view state. The desk never
// keeps ticks of its own: its tick actions go to the view model, which publishes the new
// plan the desk is drawn from again. GUI thread.
//
// Other parts of the desk read the C++ side: `ticks()` for tick states, ticked bytes and the
// parts inside a finding, `focusedFolder()` for the right-hand pane, `openedItem()` for the
// opened finding's panel; `changed` follows every recomputation.
class SmartScanDeskModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("tools/smartscan/SmartScanViewModel.h")
    Q_PROPERTY(corvane::SmartScanViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // The window's TuneUpModel, when there is one.
    Q_PROPERTY(QObject* tuneUp READ tuneUp WRITE setTuneUp NOTIFY tuneUpChanged)

    // View state; an empty text stands for none.
    Q_PROPERTY(QString focusedID READ focusedIDText WRITE setFocusedIDText NOTIFY viewStateChanged)
    Q_PROPERTY(QString openedRule READ openedRuleText WRITE setOpenedRuleText NOTIFY viewStateChanged)
    Q_PROPERTY(QString insideQuery READ insideQuery WRITE setInsideQuery NOTIFY viewStateChanged)
    Q_PROPERTY(Order insideOrder READ insideOrderCase WRITE setInsideOrderCase NOTIFY viewStateChanged)

    // Header and summary.
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(double totalBytes READ totalBytes NOTIFY changed)
    Q_PROPERTY(double tickedBytes READ tickedBytes NOTIFY changed)
    Q_PROPERTY(QString tickedForYouText READ tickedForYouText NOTIFY changed)
    Q_PROPERTY(int quickFixCount READ quickFixCount NOTIFY changed)
    Q_PROPERTY(QString quickFixText READ quickFixText NOTIFY changed)
    Q_PROPERTY(bool hasStickyNote READ hasStickyNote NOTIFY changed)
    Q_PROPERTY(QString stickyNoteText READ stickyNoteText NOTIFY changed)
    // The legend.
    Q_PROPERTY(QString tickedText READ tickedText NOTIFY changed)
    Q_PROPERTY(QString notTickedText READ notTickedText NOTIFY changed)
    // Empty when every place was read.
    Q_PROPERTY(QString notInspectedText READ notInspectedText NOTIFY changed)

    // The folder list.
    Q_PROPERTY(int folderCount READ folderCount NOTIFY changed)
    Q_PROPERTY(int tickedFolderCount READ tickedFolderCount NOTIFY changed)
    // "Rebuilds itself", the tune-up row when there is a tune-up, then "Your things".
    Q_PROPERTY(corvane::SmartScanFolderListModel* folderRows READ folderRows CONSTANT)
    Q_PROPERTY(bool hasYourThings READ hasYourThings NOTIFY changed)
    Q_PROPERTY(bool showsTuneUpRow READ showsTuneUpRow NOTIFY changed)
    // The folder the right side shows; empty while it shows the tune-up pane.
    Q_PROPERTY(QString focusedFolderId READ focusedFolderId NOTIFY changed)
    Q_PROPERTY(bool isTuneUpFocused READ isTuneUpFocused NOTIFY changed)

    // The opened finding exists in the report: the desk blurs and lays its panel over.
    Q_PROPERTY(bool hasOpenedFinding READ hasOpenedFinding NOTIFY changed)
    Q_PROPERTY(bool showsCheckups READ showsCheckups NOTIFY changed)

public:
    // The orders of the opened finding's list, as InsideOrder's; capitalised, as QML reads them.
    enum class Order { Biggest, Name, Oldest };
    Q_ENUM(Order)

    // The opened finding and the folder that holds it.
    struct OpenedItem {
        ScanFinding finding;
        SmartScanResultFolder folder;
    };

    explicit SmartScanDeskModel(QObject* parent = nullptr);
    ~SmartScanDeskModel() override;

    SmartScanViewModel* viewModel() const;
    void setViewModel(SmartScanViewModel* viewModel);
    QObject* tuneUp() const;
    void setTuneUp(QObject* tuneUp);

    const std::optional<QString>& focusedID() const { return focusedID_; }
    void setFocusedID(std::optional<QString> id);
    const std::optional<QString>& openedRule() const { return openedRule_; }
    void setOpenedRule(std::optional<QString> rule);
    QString focusedIDText() const { return focusedID_.value_or(QString()); }
    void setFocusedIDText(const QString& id);
    QString openedRuleText() const { return openedRule_.value_or(QString()); }
    void setOpenedRuleText(const QString& rule);
    QString insideQuery() const { return insideQuery_; }
    void setInsideQuery(const QString& query);
    InsideOrder insideOrder() const { return insideOrder_; }
    void setInsideOrder(InsideOrder order);
    Order insideOrderCase() const { return Order(insideOrder_); }
    void setInsideOrderCase(Order order) { setInsideOrder(InsideOrder(order)); }

    // Focuses a folder (or the tune-up folder by its id) and closes the opened finding.
    Q_INVOKABLE void focusFolder(const QString& id);
    // Opens a finding's panel with an empty search and the biggest parts first.
    Q_INVOKABLE void openFinding(const QString& ruleIdentifier);
    Q_INVOKABLE void closeFinding();

    // The tick actions, as the page hands them to the view model: a folder's tickable findings
    // all ticked when it is off or mixed, all unticked when on; one finding flipped; one part
    // of a finding flipped with the bytes of all its parts.
    Q_INVOKABLE void toggleFolder(const QString& folderId);
    Q_INVOKABLE void toggleFinding(const QString& ruleIdentifier);
    Q_INVOKABLE void togglePart(const QString& partId, const QString& ruleIdentifier);

    // The green capsule's width in a bar of the width.
    Q_INVOKABLE static double tickedCapsuleWidth(double barWidth, double tickedBytes, double totalBytes);

    const SmartScanDeskTicks& ticks() const { return ticks_; }
    const QList<SmartScanResultFolder>& folders() const { return folders_; }
    const SmartScanFolderSections& sections() const { return sections_; }
    const std::optional<SmartScanResultFolder>& focusedFolder() const { return focusedFolder_; }
    const std::optional<OpenedItem>& openedItem() const { return openedItem_; }
    // The parts inside the opened finding, made once per finding and report; none while no
    // finding is open.
    QList<InsidePart> openedParts() const;
    // The folder with the id, in list order; none when the desk has no such folder.
    const SmartScanResultFolder* folder(const QString& id) const;

    QString subtitle() const { return subtitle_; }
    double totalBytes() const { return double(totalBytes_); }
    double tickedBytes() const { return double(tickedBytes_); }
    QString tickedForYouText() const { return tickedForYouText_; }
    int quickFixCount() const { return quickFixCount_; }
    QString quickFixText() const { return quickFixText_; }
    bool hasStickyNote() const { return tickedBytes_ >= 1; }
    QString stickyNoteText() const { return stickyNoteText_; }
    QString tickedText() const { return tickedText_; }
    QString notTickedText() const { return notTickedText_; }
    QString notInspectedText() const { return notInspectedText_; }
    int folderCount() const { return int(folders_.size()); }
    int tickedFolderCount() const { return tickedFolderCount_; }
    SmartScanFolderListModel* folderRows() const { return folderRows_; }
    bool hasYourThings() const { return !sections_.yourThings.isEmpty(); }
    bool showsTuneUpRow() const { return showsTuneUpRow_; }
    QString focusedFolderId() const { return focusedFolder_ ? focusedFolder_->id : QString(); }
    bool isTuneUpFocused() const { return !focusedFolder_; }
    bool hasOpenedFinding() const { return openedItem_.has_value(); }
    bool showsCheckups() const { return showsCheckups_; }

Q_SIGNALS:
    void viewModelChanged();
    void tuneUpChanged();
    void viewStateChanged();
    void changed();

private:
    void refresh();

    ViewModelBinding<SmartScanViewModel> viewModel_;
    ViewModelBinding<TuneUpModel> tuneUp_;
    std::optional<QString> focusedID_;
    std::optional<QString> openedRule_;
    QString insideQuery_;
    InsideOrder insideOrder_ = InsideOrder::biggest;

    SmartScanDeskTicks ticks_;
    QList<ScanFinding> foldedFindings_; // the findings `folders_` were made of
    QList<SmartScanResultFolder> folders_;
    SmartScanFolderSections sections_;
    std::optional<SmartScanResultFolder> focusedFolder_;
    std::optional<OpenedItem> openedItem_;
    mutable InsidePartsMemo insideParts_;
    QString subtitle_;
    qint64 totalBytes_ = 0;
    qint64 tickedBytes_ = 0;
    QString tickedForYouText_;
    int quickFixCount_ = 0;
    QString quickFixText_;
    QString stickyNoteText_;
    QString tickedText_;
    QString notTickedText_;
    QString notInspectedText_;
    int tickedFolderCount_ = 0;
    SmartScanFolderListModel* folderRows_;
    bool showsTuneUpRow_ = false;
    bool showsCheckups_ = false;
};

} // namespace corvane
