#pragma once

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/ValueRowsModel.h"
#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LoginItemsViewModel.h"
#include "tools/startup/StartupAppGroup.h"
#include "ui/MotionScheduler.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

class QTimer;

namespace corvane {

// What the Startup Items page keeps and shows over its two view models: the filter, the two
// prompt flags and the scanning hold, and every word and figure of its phases, header, cards,
// bottom bar, confirmation and result. Whether each app runs and when it was last opened is
// read when the records change and once a second while the page is shown, never on a redraw;
// while shown, the application's coming back to the front reads the helper's status again.
// Every removal and helper action goes to the view models. GUI thread.
class StartupItemsPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The two role enumerations share key names.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

    Q_PROPERTY(corvane::LoginItemsViewModel* loginItems READ loginItems WRITE setLoginItems NOTIFY viewModelsChanged)
    Q_PROPERTY(corvane::BackgroundItemsViewModel* backgroundItems READ backgroundItems WRITE setBackgroundItems NOTIFY
                   viewModelsChanged)
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // The application's user defaults, where the last review is kept.
    Q_PROPERTY(corvane::UserDefaults* defaults READ defaults WRITE setDefaults NOTIFY idleTagChanged)

    // "all", "opensAtLogin" or "noApp".
    Q_PROPERTY(QString filter READ filterName NOTIFY pageChanged)
    Q_PROPERTY(bool confirmsRemoval READ confirmsRemoval WRITE setConfirmsRemoval NOTIFY pageChanged)
    Q_PROPERTY(bool confirmsHelperEnable READ confirmsHelperEnable WRITE setConfirmsHelperEnable NOTIFY pageChanged)
    Q_PROPERTY(bool isHeld READ isHeld NOTIFY pageChanged)

    // "scanning", "start", "failed" or "results".
    Q_PROPERTY(QString phase READ phase NOTIFY pageChanged)
    // The start page's sticker and folder line: "never checked" until a review came to its
    // results, then how many items it listed and when ("3 items · today"), at the next launch too.
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY idleTagChanged)
    Q_PROPERTY(QString folderValue READ folderValue NOTIFY idleTagChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY pageChanged)
    // Empty for no line.
    Q_PROPERTY(QString readErrorLine READ readErrorLine NOTIFY pageChanged)
    Q_PROPERTY(int total READ total NOTIFY pageChanged)
    Q_PROPERTY(int loginCount READ loginCount NOTIFY pageChanged)
    Q_PROPERTY(int helperCount READ helperCount NOTIFY pageChanged)
    Q_PROPERTY(QString headlineLead READ headlineLead NOTIFY pageChanged)
    Q_PROPERTY(QString headlineAccent READ headlineAccent CONSTANT)
    Q_PROPERTY(QString summary READ summary NOTIFY pageChanged)
    Q_PROPERTY(QAbstractItemModel* pills READ pills CONSTANT)
    Q_PROPERTY(QAbstractItemModel* cards READ cards CONSTANT)

    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY pageChanged)
    Q_PROPERTY(bool isRemoving READ isRemoving NOTIFY pageChanged)
    Q_PROPERTY(bool needsHelper READ needsHelper NOTIFY pageChanged)
    Q_PROPERTY(QString barFirstLine READ barFirstLine NOTIFY pageChanged)
    Q_PROPERTY(QString barSecondLine READ barSecondLine CONSTANT)
    // Empty with nothing ticked.
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY pageChanged)
    // The bar's button: the helper's while it is needed, else the remove button.
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY pageChanged)
    Q_PROPERTY(bool actionEnabled READ actionEnabled NOTIFY pageChanged)
    Q_PROPERTY(QString removalTitle READ removalTitle NOTIFY pageChanged)
    Q_PROPERTY(QString removalMessage READ removalMessage NOTIFY pageChanged)

    Q_PROPERTY(bool showsResult READ showsResult NOTIFY pageChanged)
    // The count of the latest result shown, kept after it so the overlay fades out with it.
    Q_PROPERTY(int removedCount READ removedCount NOTIFY pageChanged)
    Q_PROPERTY(QString resultText READ resultText NOTIFY pageChanged)

public:
    enum class PillRole {
        filter = Qt::UserRole + 1,
        title,
        count,
        isOn,
    };
    Q_ENUM(PillRole)
    enum class CardRole {
        groupId = Qt::UserRole + 1,
        name,
        applicationURL, // a file URL text; empty for none
        bundleIdentifier,
        isUnlinked,
        fallbackSymbol,
        subtitle,
        rows, // the card's own row model, kept while the card shows, so a tick redraws one row
    };
    Q_ENUM(CardRole)
    // The rows of one card: startup_card::Row.
    enum class RowRole {
        key = Qt::UserRole + 1,
        isLoginItem,
        symbol,
        title,
        subtitle,
        tooltip,
        revealPath,
        isTicked,
        isRemovable,
        notRemovableReason,
        accessibilityLabel,
        accessibilityValue,
    };
    Q_ENUM(RowRole)

    enum class Filter { all, opensAtLogin, noApp };

    // How long the scanning page stays after a review is started, at the least.
    static constexpr std::chrono::milliseconds scanningHold{2400};
    // How often the running apps and last-opened dates are read while the page shows.
    static constexpr int factsIntervalMs = 1000;

    // How the page reaches the host; each left empty takes the application's own.
    struct Environment {
        std::function<QDateTime()> now;
        std::optional<QTimeZone> zone; // the days of the last-use phrase; the system's
        std::function<std::optional<QDateTime>(const QUrl& applicationURL)> lastOpened; // applicationLastOpenedDate
        std::function<QStringList()> runningApplicationPaths; // the running applications' bundles
        std::function<void(const QStringList& paths)> reveal; // revealInFileManager
        MotionScheduler schedule; // times the scanning hold; timers of the page's own
    };

    explicit StartupItemsPageModel(QObject* parent = nullptr);
    StartupItemsPageModel(Environment environment, QObject* parent = nullptr);
    ~StartupItemsPageModel() override;

    LoginItemsViewModel* loginItems() const { return loginItems_; }
    void setLoginItems(LoginItemsViewModel* viewModel);
    BackgroundItemsViewModel* backgroundItems() const { return backgroundItems_; }
    void setBackgroundItems(BackgroundItemsViewModel* viewModel);
    bool isShown() const { return shown_; }
    void setShown(bool shown);
    UserDefaults* defaults() const { return defaults_; }
    void setDefaults(UserDefaults* defaults);

    static QString lastScanDateKey() { return QStringLiteral("startupItems.lastScan.date"); }
    static QString lastScanItemsKey() { return QStringLiteral("startupItems.lastScan.items"); }

    Filter filter() const { return filter_; }
    QString filterName() const;
    bool confirmsRemoval() const { return confirmsRemoval_; }
    void setConfirmsRemoval(bool confirms);
    bool confirmsHelperEnable() const { return confirmsHelperEnable_; }
    void setConfirmsHelperEnable(bool confirms);
    bool isHeld() const { return loaderHold_.has_value(); }

    QString phase() const;
    QString idleTag() const;
    QString folderValue() const;
    QString failureMessage() const;
    QString readErrorLine() const;
    int total() const { return loginCount() + helperCount(); }
    // Helpers listed that are turned off.
    int turnedOffCount() const;
    int loginCount() const;
    int helperCount() const;
    int unlinkedCount() const;
    QString headlineLead() const;
    QString headlineAccent() const;
    QString summary() const;
    ValueRowsModel* pills() const { return pills_; }
    ValueRowsModel* cards() const { return cards_; }

    int loginSelected() const;
    int helperSelected() const;
    int selectedCount() const { return loginSelected() + helperSelected(); }
    bool isRemoving() const;
    bool needsHelper() const;
    QString barFirstLine() const;
    QString barSecondLine() const;
    QString selectedText() const;
    QString actionTitle() const;
    bool actionEnabled() const;
    QString removalTitle() const;
    QString removalMessage() const;

    bool showsResult() const;
    int removedCount() const { return removedCount_; }
    QString resultText() const;

    // The idle page's action and the failure's retry: both reviews start, and the scanning
    // page stays at least scanningHold from now.
    Q_INVOKABLE void startReview();
    // The scanning page's "Stop": both lists empty and the start page shows; a half that is
    // removing is left to its outcome.
    Q_INVOKABLE void stopReview();
    // The results' start-over: both view models start again and the filter shows everything.
    Q_INVOKABLE void startOver();
    Q_INVOKABLE void chooseFilter(const QString& filter);
    // A card row's click, by the record's key; nothing while removing.
    Q_INVOKABLE void toggleLogin(const QString& recordId);
    Q_INVOKABLE void toggleHelper(const QString& recordId);
    // The bar's button: asks to confirm the removal, asks before turning the helper on, or opens
    // the helper's approval; nothing while it is disabled.
    Q_INVOKABLE void pressAction();
    // The confirmation's "Remove": the ticked login items and the ticked helpers go, side by side.
    Q_INVOKABLE void confirmRemoval();
    // The helper prompt's "Continue".
    Q_INVOKABLE void confirmHelperEnable();
    // "Done", the backdrop or Escape on the result: the models that completed go back to their
    // lists; a failed removal keeps its sentence in the error line.
    Q_INVOKABLE void dismissResult();
    // "Show in Finder" of a helper row.
    Q_INVOKABLE void reveal(const QString& path);
    Q_INVOKABLE void refreshHelperStatus();

    // The application came to the front: reads the helper's status again while the page is shown.
    void applicationBecameActive();

Q_SIGNALS:
    void viewModelsChanged();
    void shownChanged();
    void pageChanged();
    void idleTagChanged();

private:
    // What the card header says of an app besides its name.
    struct AppFacts {
        bool isRunning = false;
        std::optional<QString> lastUsedPhrase;
        bool operator==(const AppFacts&) const = default;
    };

    void watchViewModels();
    void recordsDidChange();
    void refresh();
    void refreshFacts();
    void refreshCards();
    void refreshPills();
    void setFilter(Filter filter);
    void setLoaderHold(std::optional<QUuid> hold);
    // Dates the review asked for once it shows its results.
    void noteReviewEnded();
    QList<StartupAppGroup> groups() const;
    LoginItemsViewState loginState() const;
    LoginItemsViewState backgroundState() const;

    Environment environment_;
    QPointer<LoginItemsViewModel> loginItems_;
    QPointer<BackgroundItemsViewModel> backgroundItems_;
    QList<QMetaObject::Connection> connections_;
    bool shown_ = false;
    Filter filter_ = Filter::all;
    bool confirmsRemoval_ = false;
    bool confirmsHelperEnable_ = false;
    std::optional<QUuid> loaderHold_;
    // A review was asked for and has not shown its results yet.
    bool reviewPending_ = false;
    QPointer<UserDefaults> defaults_;
    QMetaObject::Connection defaultsConnection_; // the tag follows a count lowered elsewhere
    int removedCount_ = 0;
    QHash<QString, AppFacts> facts_; // by group id
    QTimer* factsTimer_;
    ValueRowsModel* pills_;
    ValueRowsModel* cards_;
    QHash<QString, ValueRowsModel*> cardRows_; // by group id
};

} // namespace corvane
