#pragma once

#include "cleanup/removal/UserSelectedFileTrashResult.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/lifecycle/RemovalProgressWatch.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/smartscan/trashfinds/InstallerFile.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

class InstallerRowListModel;

// The Installers tool: the disk images and installer packages the user downloaded, each beside
// the installed app it belongs to. A scan ticks the installers of installed apps; the ticked ones
// are moved to the Trash or deleted. With Full Disk Access it also looks quietly, at start and
// whenever the application becomes active, whether there is anything to offer, and so decides
// whether the Installers tab is shown. It reaches the disk and the Trash only through the
// functions it is given, each run off the GUI thread. GUI thread.
class InstallersViewModel : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("tools/smartscan/installers/InstallerRowListModel.h")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // completed: how many installers the last removal took, and their bytes.
    Q_PROPERTY(int completedCount READ completedCount NOTIFY stateChanged)
    Q_PROPERTY(qint64 completedBytes READ completedBytes NOTIFY stateChanged)
    // The rows: the installers of installed apps first, then the others, each part largest first.
    Q_PROPERTY(corvane::InstallerRowListModel* installers READ installerModel CONSTANT)
    Q_PROPERTY(int installerCount READ installerCount NOTIFY installersChanged)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY installersChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(qint64 selectedBytes READ selectedBytes NOTIFY selectionChanged)
    // The file name of the one ticked installer; empty unless exactly one is ticked.
    Q_PROPERTY(QString selectedFileName READ selectedFileName NOTIFY selectionChanged)
    Q_PROPERTY(bool lastRemovalWasPermanent READ lastRemovalWasPermanent NOTIFY removalChanged)
    Q_PROPERTY(int itemsLeftInTrash READ itemsLeftInTrash NOTIFY removalChanged)
    Q_PROPERTY(int lastRemovalGoneCount READ lastRemovalGoneCount NOTIFY removalChanged)
    Q_PROPERTY(bool hasCleanupErrorMessage READ hasCleanupErrorMessage NOTIFY cleanupErrorMessageChanged)
    Q_PROPERTY(QString cleanupErrorMessage READ cleanupErrorMessageText NOTIFY cleanupErrorMessageChanged)
    Q_PROPERTY(bool hasInstallers READ hasInstallers NOTIFY hasInstallersChanged)
    Q_PROPERTY(bool showsTab READ showsTab NOTIFY showsTabChanged)
    Q_PROPERTY(QString home READ home CONSTANT)
    // How far the running removal is; empty until the remover took the installers.
    Q_PROPERTY(QString removalProgressLine READ removalProgressLine NOTIFY removalProgressLineChanged)

public:
    enum class State { idle, scanning, ready, cleaning, completed };
    Q_ENUM(State)
    // How the page asks for a removal.
    enum class RemovalMethod { moveToTrash, deletePermanently };
    Q_ENUM(RemovalMethod)

    // The installers under a home folder, largest first. Called off the GUI thread.
    using ScanInstallers = std::function<QList<InstallerFile>(const QString& home)>;
    // Removes the finds; none when the removal could not run at all. Called off the GUI thread.
    using Clean = std::function<std::optional<UserSelectedFileTrashResult>(const QList<TrashFind>& finds,
                                                                           LFRemovalMethod method)>;
    // Whether the app may look without being asked: it has Full Disk Access.
    using CanLookQuietly = std::function<bool()>;
    // Runs the handler each time the application becomes active, for as long as `receiver` lives.
    using ObserveActivation = std::function<void(QObject* receiver, std::function<void()> handler)>;

    // The host behind the view model; fields left empty take the application's own.
    struct Environment {
        ObserveActivation observeActivation; // the GUI application's state changes; none without one
        std::function<QDateTime()> now; // for the rows' arrival phrases
    };

    static constexpr const char16_t* couldNotRemoveMessage =
        u"Corvane couldn\u2019t move these installers. Nothing was removed.";
    static constexpr const char16_t* nothingRemovedMessage = u"Nothing was removed.";

    InstallersViewModel(QString home, ScanInstallers scanInstallers, Clean clean, CanLookQuietly canLookQuietly,
                        Environment environment = {}, QObject* parent = nullptr);
    ~InstallersViewModel() override;

    // The production functions.
    // The installers in Downloads, Desktop and Documents under `home`, matched with the apps of
    // the system's and the home folder's Applications folders.
    static QList<InstallerFile> scanDownloadedInstallers(const QString& home,
                                                         const SystemLocations& system = SystemLocations::production());
    // Through the trash-finds remover, its result unchanged.
    static std::optional<UserSelectedFileTrashResult> removeInstallerFinds(const QList<TrashFind>& finds,
                                                                           LFRemovalMethod method);
    // Full Disk Access as the host's checker answers for the current user.
    static bool hasFullDiskAccessProbe();
    // Each time the GUI application becomes active.
    static void observeApplicationActivation(QObject* receiver, std::function<void()> handler);

    State state() const { return state_; }
    int completedCount() const { return completedCount_; }
    qint64 completedBytes() const { return completedBytes_; }
    const QList<InstallerFile>& installers() const { return installers_; }
    const QSet<QString>& selected() const { return selected_; }
    bool lastRemovalWasPermanent() const { return lastRemovalWasPermanent_; }
    int itemsLeftInTrash() const { return itemsLeftInTrash_; }
    // Ticked installers the last removal found already gone.
    int lastRemovalGoneCount() const { return lastRemovalGoneCount_; }
    const std::optional<QString>& cleanupErrorMessage() const { return cleanupErrorMessage_; }
    bool hasCleanupErrorMessage() const { return cleanupErrorMessage_.has_value(); }
    QString cleanupErrorMessageText() const { return cleanupErrorMessage_.value_or(QString()); }
    bool hasInstallers() const { return hasInstallers_; }
    bool showsTab() const { return showsTab_; }
    const QString& home() const { return home_; }
    InstallerRowListModel* installerModel() const { return rows_; }
    // "Removing 12 of 300 installers…" while the remover works; empty otherwise.
    const QString& removalProgressLine() const { return removalProgress_.line(); }

    // Derived on every read.
    QList<InstallerFile> selectedInstallers() const;
    int selectedCount() const { return static_cast<int>(selectedInstallers().size()); }
    qint64 selectedBytes() const;
    qint64 totalBytes() const;
    int installerCount() const { return static_cast<int>(installers_.size()); }
    QString selectedFileName() const;

    // Starts a scan in any state; a scan still running is forgotten and its result dropped.
    Q_INVOKABLE void scan();
    // Ticks or unticks one installer by its identity, only while ready.
    Q_INVOKABLE void toggle(const QString& id);
    // Removes the ticked installers, only while ready with at least one ticked. Finishes once
    // the outcome is published, or at once when it does nothing.
    QFuture<void> removeSelected(LFRemovalMethod method);
    Q_INVOKABLE void removeSelected(corvane::InstallersViewModel::RemovalMethod method);

    // What the page itself changes.
    // Start over: forgets the list and the ticks, then scans again. Not while cleaning.
    Q_INVOKABLE void startOver();
    // Review what's left: from the done screen back to the remaining list.
    Q_INVOKABLE void reviewRemaining();
    // The failure message was dismissed.
    Q_INVOKABLE void dismissCleanupError();
    // Another tool removed these: the installers at or below them go, with their ticks.
    void forgetRemoved(const RemovedPaths& removed);

    // The quiet look, and the tab offer it ends in.
    void refreshQuietly();
    void updateShowsTab();

Q_SIGNALS:
    void stateChanged();
    void installersChanged();
    void selectionChanged();
    void removalChanged();
    void cleanupErrorMessageChanged();
    void hasInstallersChanged();
    void showsTabChanged();
    void removalProgressLineChanged();
    // A removal ended: what it truly took off the disk, for the other tools' results.
    void removedFromDisk(const corvane::RemovedPaths& removed);

private:
    void setState(State state, int count = 0, qint64 bytes = 0);
    void setListing(QList<InstallerFile> installers, QSet<QString> selected);
    void setSelected(QSet<QString> selected);
    void setHasInstallers(bool hasInstallers);
    void setCleanupErrorMessage(std::optional<QString> message);
    void apply(QList<InstallerFile> result);
    void finishRemoval(std::optional<UserSelectedFileTrashResult> result);
    void refreshRows();

    QString home_;
    ScanInstallers scanInstallers_;
    Clean clean_;
    CanLookQuietly canLookQuietly_;

    State state_ = State::idle;
    int completedCount_ = 0;
    qint64 completedBytes_ = 0;
    QList<InstallerFile> installers_;
    QSet<QString> selected_;
    bool lastRemovalWasPermanent_ = false;
    int itemsLeftInTrash_ = 0;
    int lastRemovalGoneCount_ = 0;
    std::optional<QString> cleanupErrorMessage_;
    bool hasInstallers_ = false;
    bool showsTab_ = false;

    InstallerRowListModel* rows_;
    // A new scan replaces the one still running, whose result is then dropped.
    ToolRunLifecycle scans_;
    // Before the removals, which may end as the view model goes.
    RemovalProgressWatch removalProgress_{QStringLiteral("installer"), QStringLiteral("installers"),
                                          [this] { Q_EMIT removalProgressLineChanged(); }};
    ToolRunLifecycle removals_;
};

} // namespace corvane
