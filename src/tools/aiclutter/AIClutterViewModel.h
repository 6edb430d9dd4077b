#pragma once

#include "platform/apps/RunningApplicationInstance.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/aiclutter/AIClutterCleaner.h"
#include "tools/aiclutter/AIClutterResult.h"
#include "tools/aiclutter/AIClutterScanner.h"
#include "tools/aiclutter/AIClutterState.h"
#include "tools/aiclutter/OpenAITools.h"
#include "tools/lifecycle/RemovalProgressWatch.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/TickSet.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "ui/remove/LFHeldApp.h"
#include "ui/remove/LFQuitOutcome.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class AIClutterItemListModel;
class AIClutterKindListModel;

// The view model behind the AI Clutter page: it runs the scan and the clean in the background,
// keeps the last result and the user's two sets of ticks (items to clean; held items to clean
// once their tool has quit), tells which AI tools are open and reopens the applications that
// were quit for a clean. The reports and the result of a scan that was stopped or replaced
// change nothing. It never touches the disk itself. GUI thread.
class AIClutterViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("tools/aiclutter/AIClutterItemListModel.h")
    Q_MOC_INCLUDE("tools/aiclutter/AIClutterKindListModel.h")
    Q_PROPERTY(State state READ stateCase NOTIFY stateChanged)
    // scanning: the latest report.
    Q_PROPERTY(double scanFraction READ scanFraction NOTIFY stateChanged)
    Q_PROPERTY(QString currentTool READ currentTool NOTIFY stateChanged)
    Q_PROPERTY(qint64 foundBytes READ foundBytes NOTIFY stateChanged)
    // completed: the receipt. Free space is a byte count when it could be read (has…), else 0.
    Q_PROPERTY(int removedCount READ removedCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 removedBytes READ removedBytes NOTIFY stateChanged)
    Q_PROPERTY(int failedCount READ failedCount NOTIFY stateChanged)
    Q_PROPERTY(RemovalMethod removalMethod READ removalMethod NOTIFY stateChanged)
    Q_PROPERTY(bool hasFreeBefore READ hasFreeBefore NOTIFY stateChanged)
    Q_PROPERTY(qint64 freeBefore READ freeBefore NOTIFY stateChanged)
    Q_PROPERTY(bool hasFreeAfter READ hasFreeAfter NOTIFY stateChanged)
    Q_PROPERTY(qint64 freeAfter READ freeAfter NOTIFY stateChanged)

    // The result and the figures derived from it and from the ticks.
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY resultChanged)
    Q_PROPERTY(int toolCount READ toolCount NOTIFY resultChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY resultChanged)
    Q_PROPERTY(corvane::AIClutterKindListModel* kinds READ kindModel CONSTANT)
    Q_PROPERTY(corvane::AIClutterItemListModel* items READ itemModel CONSTANT)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY figuresChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY figuresChanged)
    Q_PROPERTY(int quitTickedCount READ quitTickedCount NOTIFY figuresChanged)
    Q_PROPERTY(qint64 quitTickedBytes READ quitTickedBytes NOTIFY figuresChanged)
    Q_PROPERTY(qint64 heldOpenBytes READ heldOpenBytes NOTIFY figuresChanged)
    Q_PROPERTY(qint64 rebuildsBytes READ rebuildsBytes NOTIFY figuresChanged)
    // How far the running clean is; empty until the cleaner took the items.
    Q_PROPERTY(QString removalProgressLine READ removalProgressLine NOTIFY removalProgressLineChanged)

public:
    // The cases of AIClutterState, in its order.
    enum class State { Idle, Scanning, Ready, Cleaning, Completed };
    Q_ENUM(State)
    // AITool's cases, in its order.
    enum class Tool { Claude, ClaudeCode, Cursor, Codex, ChatGPT, Gemini, Windsurf, Ollama, LmStudio, HuggingFace };
    Q_ENUM(Tool)
    // AIClutterKind's cases, in its order.
    enum class Kind { Caches, OldVersions, Logs, TempFiles, Sessions, MadeFiles, Models };
    Q_ENUM(Kind)
    enum class Safety { Rebuilds, YourCall };
    Q_ENUM(Safety)
    // How much of a kind is ticked, as the tri-state checkbox draws it.
    enum class SelectionState { Off, On, Mixed };
    Q_ENUM(SelectionState)
    enum class RemovalMethod { MoveToTrash, DeletePermanently };
    Q_ENUM(RemovalMethod)

    // Runs one scan on a background thread: the scanner as built for it, the handler of its
    // reports (callable from any thread) and the stop of its task.
    using RunScan = std::function<QList<AIClutterItem>(
        const AIClutterScanner& scanner, const AIClutterScanner::Progress& progress, std::stop_token stop)>;

    // What the view model is built with; every field left empty takes the application's own.
    struct Environment {
        std::optional<QString> home; // the current user's home folder
        // When absent: the default Claude temporary folder if the home folder is absent too, else none.
        std::optional<QString> claudeTemp;
        std::optional<AIClutterCleaner> cleaner; // over the home and Claude folders, removing on this host
        // Called on the GUI thread instead of detecting open tools in the background.
        std::function<QSet<AITool>()> openTools;

        // The host behind the defaults.
        OpenAIToolReaders openToolReaders; // the running applications and processes
        RunScan runScan; // AIClutterScanner::scan
        std::function<RunningApplicationInstances()> runningApplications; // this user's
        std::function<void(const QList<QUrl>&)> reopenApplications; // LFAppQuitter's
        std::function<QDateTime()> now;
        std::optional<SystemLocations> system; // where the default Claude temporary folder lies
    };

    explicit AIClutterViewModel(Environment environment = {}, QObject* parent = nullptr);
    // A running scan is stopped; nothing of it arrives afterwards.
    ~AIClutterViewModel() override = default;

    // The open tools; any thread.
    static QSet<AITool> detectOpenTools();
    // The running applications of one tool, never this application itself.
    static RunningApplicationInstances runningApplications(AITool tool);

    const AIClutterState& state() const { return state_; }
    State stateCase() const { return static_cast<State>(state_.current()); }
    const std::optional<AIClutterResult>& result() const { return result_; }
    const QSet<QString>& selected() const { return selected_.identifiers(); }
    const QSet<QString>& quitTicked() const { return quitTicked_.identifiers(); }
    const QString& home() const { return home_; }
    const std::optional<QString>& claudeTemp() const { return claudeTemp_; }
    const AIClutterCleaner& cleaner() const { return cleaner_; }
    bool asksOpenToolsInBackground() const { return !openTools_; }
    bool hasScanTask() const { return scans_.isRunning(); }
    const QList<QUrl>& reopenAfterCleaning() const { return reopenAfterCleaning_; }
    bool isBusy() const;
    // "Removing 4 of 18 items…" while the cleaner works; empty otherwise.
    const QString& removalProgressLine() const { return removalProgress_.line(); }

    AIClutterKindListModel* kindModel() const { return kindModel_; }
    AIClutterItemListModel* itemModel() const { return itemModel_; }

    double scanFraction() const;
    QString currentTool() const;
    qint64 foundBytes() const;
    int removedCount() const;
    qint64 removedBytes() const;
    int failedCount() const;
    RemovalMethod removalMethod() const;
    bool hasFreeBefore() const;
    qint64 freeBefore() const;
    bool hasFreeAfter() const;
    qint64 freeAfter() const;
    bool hasResult() const { return result_.has_value(); }
    int itemCount() const;
    int toolCount() const;
    qint64 totalBytes() const { return figures_.totalBytes; }

    // Derived from the result and the ticks; the figures once per change of either, as every
    // binding of the page reads them again.
    QList<AIClutterItem> selectedItems() const;
    int selectedCount() const { return figures_.selectedCount; }
    qint64 selectedBytes() const { return figures_.selectedBytes; }
    int quitTickedCount() const { return quitTicked_.size(); }
    qint64 quitTickedBytes() const { return figures_.quitTickedBytes; }
    qint64 heldOpenBytes() const { return figures_.heldOpenBytes; }
    qint64 rebuildsBytes() const { return figures_.rebuildsBytes; }
    // One per tool of the held items ticked to be cleaned after quitting, in tool order.
    QList<LFHeldApp> heldApps() const;
    bool hasSelectableItems(AIClutterKind kind) const;
    SelectionState selectionState(AIClutterKind kind) const;

    // A new scan; whatever ran before is stopped and forgotten.
    Q_INVOKABLE void scan();
    Q_INVOKABLE void stopScan();
    // Back to the start page, unless busy.
    Q_INVOKABLE void startOver();
    Q_INVOKABLE void reviewRemaining();
    // Ticks or unticks an item to clean; held items and items without locations cannot be.
    Q_INVOKABLE void toggle(const QString& itemId);
    Q_INVOKABLE void toggleKind(corvane::AIClutterViewModel::Kind kind);
    void toggleKind(AIClutterKind kind);
    // Ticks or unticks a held item to clean once its tool, which must have an application, has quit.
    Q_INVOKABLE void toggleQuit(const QString& itemId);

    // Each finishes once its last change is published, or at once when it does nothing.
    QFuture<void> clean(LFRemovalMethod method);
    // After the remove dialog's quit step: what closed is looked at again, then the ticked items
    // are cleaned and the closed applications reopened.
    QFuture<void> confirmRemoval(LFRemovalMethod method, const LFQuitOutcome& quitOutcome);
    // When an application has quit: a rescan once a tool that holds items is no longer open.
    QFuture<void> refreshHeldItems();
    // A scan without reports whose result replaces the current one, keeping the ticks of the
    // items that stay tickable and ticking the freed ones that rebuild or are in `quitTicked`.
    QFuture<void> rescanHeldItems(const QSet<QString>& quitTicked);

    // Another tool removed these: the items whose every place lies at or below them go, with
    // their ticks. Not while a clean runs.
    void forgetRemoved(const RemovedPaths& removed);

Q_SIGNALS:
    void stateChanged();
    void resultChanged();
    void selectedChanged();
    void quitTickedChanged();
    // Any of the derived figures may have changed.
    void figuresChanged();
    void removalProgressLineChanged();
    // A clean ended: what it truly took off the disk, for the other tools' results.
    void removedFromDisk(const corvane::RemovedPaths& removed);

private:
    // What the page reads besides the state, published together.
    struct Published {
        std::optional<AIClutterResult> result;
        TickSet selected;
        TickSet quitTicked;
    };

    struct Figures {
        int selectedCount = 0;
        qint64 selectedBytes = 0;
        qint64 quitTickedBytes = 0;
        qint64 heldOpenBytes = 0;
        qint64 rebuildsBytes = 0;
        qint64 totalBytes = 0;
    };

    Published published() const { return {result_, selected_, quitTicked_}; }
    void publish(Published next);
    void setState(AIClutterState state);
    void refreshModels();
    void recountFigures();
    const AIClutterItem* findItem(const QString& itemId) const;
    QList<AIClutterItem> items() const;

    void applyProgress(const AIClutterScanProgress& report);
    void applyScanResult(AIClutterResult result);
    void applyRescan(AIClutterResult fresh, const QSet<QString>& quitTicked);
    AIClutterScanner makeScanner(const QSet<AITool>& openTools) const;

    // The open tools, handed to `then` on the GUI thread.
    void withOpenTools(std::function<void(QSet<AITool>)> then);
    void rescan(const QSet<QString>& quitTicked, std::function<void()> then);
    void runClean(LFRemovalMethod method, std::function<void()> then);
    void reopenNow();

    AIClutterState state_;
    std::optional<AIClutterResult> result_;
    TickSet selected_;
    TickSet quitTicked_;
    Figures figures_;
    QList<QUrl> reopenAfterCleaning_;

    QString home_;
    std::optional<QString> claudeTemp_;
    AIClutterCleaner cleaner_;
    std::function<QSet<AITool>()> openTools_;
    OpenAIToolReaders openToolReaders_;
    RunScan runScan_;
    std::function<RunningApplicationInstances()> runningApplications_;
    std::function<void(const QList<QUrl>&)> reopenApplications_;
    std::function<QDateTime()> now_;

    ToolRunLifecycle scans_;
    // Before the cleans, which may end as the view model goes.
    RemovalProgressWatch removalProgress_{QStringLiteral("item"), QStringLiteral("items"),
                                          [this] { Q_EMIT removalProgressLineChanged(); }};
    ToolRunLifecycle cleans_;
    // Grows with every scan and start over: a rescan begun before either is dropped.
    quint64 resultEpoch_ = 0;

    AIClutterKindListModel* kindModel_;
    AIClutterItemListModel* itemModel_;
};

} // namespace corvane
