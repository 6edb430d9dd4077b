#pragma once

#include "tools/permissions/ApplicationPermissionsViewModel.h"
#include "ui/ViewModelBinding.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvane {

class PermissionListRowModel;
class PermissionTileListModel;

// What the App Permissions page shows of its view model: the page's phase, the tiles, the rows
// of the chosen kind with their subtitles, the words of the take-away button, the alert and the
// done card, and how many shown apps were opened long ago. The apps' last-opened dates are read
// when the records, the kind, the search or the order change, never on a redraw. While the
// Full Disk Access gate shows, the application's coming back to the front asks the view model's
// checker again off the GUI thread and starts a read once access is there. GUI thread.
class ApplicationPermissionsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("PermissionRowModels.h")

    Q_PROPERTY(
        corvane::ApplicationPermissionsViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // The state's case name, with ready, revoking, completed and a failed take-back all "Ready".
    Q_PROPERTY(QString phase READ phase NOTIFY stateChanged)
    // The start page's tag: "never checked", or how many apps the last read checked and how long
    // ago, kept current as the minutes pass.
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY idleTagChanged)
    Q_PROPERTY(bool isRevoking READ isRevoking NOTIFY stateChanged)
    Q_PROPERTY(bool isDone READ isDone NOTIFY stateChanged)
    // A take-back failed: the card over the results says so, and why.
    Q_PROPERTY(bool isRevokeFailed READ isRevokeFailed NOTIFY stateChanged)
    // The card over the results shows: after a take-back, done or failed.
    Q_PROPERTY(bool showsCard READ showsCard NOTIFY stateChanged)
    // Which card the last take-back called for, and the failure's sentence, both kept after it
    // like the done count.
    Q_PROPERTY(bool cardIsFailure READ cardIsFailure NOTIFY stateChanged)
    Q_PROPERTY(QString revokeFailure READ revokeFailure NOTIFY stateChanged)
    // The count of the last completed take-back, kept after it so the done card can fade out
    // with its own words; 0 before any.
    Q_PROPERTY(int doneCount READ doneCount NOTIFY stateChanged)
    Q_PROPERTY(QString doneSentence READ doneSentence NOTIFY stateChanged)
    Q_PROPERTY(bool hasRecords READ hasRecords NOTIFY recordsChanged)

    Q_PROPERTY(corvane::PermissionTileListModel* tiles READ tiles CONSTANT)
    Q_PROPERTY(QString kindTitle READ kindTitle NOTIFY kindChanged)
    Q_PROPERTY(QString kindDetail READ kindDetail NOTIFY kindChanged)
    Q_PROPERTY(QString kindSymbol READ kindSymbol NOTIFY kindChanged)
    Q_PROPERTY(bool kindIsSensitive READ kindIsSensitive NOTIFY kindChanged)

    Q_PROPERTY(corvane::PermissionListRowModel* rows READ rows CONSTANT)
    Q_PROPERTY(int shownCount READ shownCount NOTIFY listChanged)
    Q_PROPERTY(QString emptyListText READ emptyListText NOTIFY listChanged)
    Q_PROPERTY(int rarelyOpenedCount READ rarelyOpenedCount NOTIFY listChanged)
    Q_PROPERTY(QString rarelyOpenedNote READ rarelyOpenedNote NOTIFY listChanged)

    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString takeAwayTitle READ takeAwayTitle NOTIFY selectionChanged)
    Q_PROPERTY(QString revokeAlertTitle READ revokeAlertTitle NOTIFY selectionChanged)

public:
    // How the page reaches the host; each left empty takes the application's own.
    struct Environment {
        std::function<QDateTime()> now;
        std::optional<QTimeZone> zone; // the days of the last-used phrase; the system's
        std::function<std::optional<QDateTime>(const QUrl& applicationURL)> lastOpened; // applicationLastOpenedDate
        std::function<void()> openPrivacySettings; // the Full Disk Access settings opener
        std::function<void(const QStringList& paths)> reveal; // revealInFileManager
    };

    explicit ApplicationPermissionsPageModel(QObject* parent = nullptr);
    ApplicationPermissionsPageModel(Environment environment, QObject* parent = nullptr);
    ~ApplicationPermissionsPageModel() override;

    ApplicationPermissionsViewModel* viewModel() const { return viewModel_; }
    void setViewModel(ApplicationPermissionsViewModel* viewModel);

    QString phase() const;
    QString idleTag() const;
    bool isRevoking() const;
    bool isDone() const;
    bool isRevokeFailed() const;
    bool showsCard() const { return isDone() || isRevokeFailed(); }
    bool cardIsFailure() const { return cardIsFailure_; }
    const QString& revokeFailure() const { return revokeFailure_; }
    int doneCount() const { return doneCount_; }
    QString doneSentence() const;
    bool hasRecords() const;

    PermissionTileListModel* tiles() const { return tiles_; }
    QString kindTitle() const;
    QString kindDetail() const;
    QString kindSymbol() const;
    bool kindIsSensitive() const;

    PermissionListRowModel* rows() const { return rows_; }
    int shownCount() const;
    QString emptyListText() const;
    int rarelyOpenedCount() const { return rarelyOpenedCount_; }
    QString rarelyOpenedNote() const;

    int selectedCount() const;
    QString takeAwayTitle() const;
    QString revokeAlertTitle() const;

    // A tile: shows that kind's apps.
    Q_INVOKABLE void chooseKind(const QString& kind);
    // "Open Privacy settings" on the gate; the view model is not asked.
    Q_INVOKABLE void openPrivacySettings();
    // "Show in Finder" of a row's app.
    Q_INVOKABLE void reveal(const QString& path);

    // The application came to the front: while the gate shows, asks whether access is there now
    // and reads when it is. Finishes once the answer has been acted on, or at once outside the gate.
    QFuture<void> applicationBecameActive();

Q_SIGNALS:
    void viewModelChanged();
    void idleTagChanged();
    void stateChanged();
    void recordsChanged();
    void kindChanged();
    void listChanged();
    void selectionChanged();

private:
    void refreshTiles();
    void refreshList();
    void refreshSelection();
    void stateDidChange();

    Environment environment_;
    ViewModelBinding<ApplicationPermissionsViewModel> viewModel_;
    PermissionTileListModel* tiles_;
    PermissionListRowModel* rows_;
    int rarelyOpenedCount_ = 0;
    int doneCount_ = 0;
    bool cardIsFailure_ = false;
    QString revokeFailure_;
};

} // namespace corvane
