#pragma once

#include "platform/foundation/ValueRowsModel.h"
#include "tools/health/view/MacHealthTexts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace corvane {

class Clock;
class MacHealthModel;
class PerformanceViewModel;
class TuneUpModel;

// What the Mac Health page shows, worked out from the Mac Health model, the Performance view
// model and the tune-up model: the counts, the sentence, the pills, the startup rows and the
// two cards' texts. It also does the page's lifecycle: while shown, one observation of the
// Performance view model (started and stopped in pairs) and a check when the last one is a
// minute old. GUI thread.
class MacHealthPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QObject* health READ healthObject WRITE setHealthObject NOTIFY modelsChanged)
    Q_PROPERTY(QObject* performance READ performanceObject WRITE setPerformanceObject NOTIFY modelsChanged)
    Q_PROPERTY(QObject* tuneUp READ tuneUpObject WRITE setTuneUpObject NOTIFY modelsChanged)
    Q_PROPERTY(bool appStoreEdition READ appStoreEdition WRITE setAppStoreEdition NOTIFY modelsChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)

    Q_PROPERTY(bool showsStartup READ showsStartup NOTIFY modelsChanged)
    Q_PROPERTY(bool showsCards READ showsCards NOTIFY modelsChanged)

    Q_PROPERTY(bool isChecking READ isChecking NOTIFY healthChanged)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY healthChanged)
    Q_PROPERTY(int fixCount READ fixCount NOTIFY healthChanged)
    Q_PROPERTY(int lookCount READ lookCount NOTIFY healthChanged)
    Q_PROPERTY(int needCount READ needCount NOTIFY healthChanged)
    // 0 idle, 1 checking, 2 done (ChecklistFolder's phases).
    Q_PROPERTY(int checklistPhase READ checklistPhase NOTIFY healthChanged)
    // How much the last check read (0 everything, 1 a part, 2 nothing), and how many of the
    // picture's rows are ticked once done: only what was read and found fine.
    Q_PROPERTY(int checklistExtent READ checklistExtent NOTIFY healthChanged)
    Q_PROPERTY(int checklistTicks READ checklistTicks NOTIFY healthChanged)
    // SummaryPieceRole per piece of the sentence.
    Q_PROPERTY(corvane::ValueRowsModel* summaryPieces READ summaryPieces CONSTANT)
    // Empty text before the first result.
    Q_PROPERTY(corvane::MacHealthPill securityPill READ securityPill NOTIFY healthChanged)
    Q_PROPERTY(corvane::MacHealthPill startupPill READ startupPill NOTIFY healthChanged)
    Q_PROPERTY(QString startupCountText READ startupCountText NOTIFY healthChanged)
    // Shown only without findings.
    Q_PROPERTY(QString startupEmptyText READ startupEmptyText NOTIFY healthChanged)
    // LookRowRole per finding that needs a look.
    Q_PROPERTY(corvane::ValueRowsModel* lookRows READ lookRows CONSTANT)
    Q_PROPERTY(bool hasSettled READ hasSettled NOTIFY healthChanged)
    Q_PROPERTY(QString settledCountText READ settledCountText NOTIFY healthChanged)
    // The summary row's badge: "good" once a signature was read, else "unknown".
    Q_PROPERTY(QString settledState READ settledState NOTIFY healthChanged)
    Q_PROPERTY(QString signerList READ signerList NOTIFY healthChanged)

    Q_PROPERTY(corvane::MacHealthPill performancePill READ performancePill NOTIFY performanceChanged)
    Q_PROPERTY(bool hasSnapshot READ hasSnapshot NOTIFY performanceChanged)
    Q_PROPERTY(QString cpuText READ cpuText NOTIFY performanceChanged)
    Q_PROPERTY(QString memoryPressureText READ memoryPressureText NOTIFY performanceChanged)
    Q_PROPERTY(QString topAppLine READ topAppLine NOTIFY performanceChanged)

    Q_PROPERTY(QString lastTuneUpText READ lastTuneUpText NOTIFY tuneUpChanged)
    Q_PROPERTY(QString tuneUpStatusText READ tuneUpStatusText NOTIFY tuneUpChanged)

public:
    enum class PieceStyle {
        Plain, // the default text colour
        Muted,
        Attention,
        Serif, // the display serif, default colour
    };
    Q_ENUM(PieceStyle)
    enum class SummaryPieceRole {
        text = Qt::UserRole + 1,
        style, // PieceStyle
    };
    Q_ENUM(SummaryPieceRole)
    enum class LookRowRole {
        findingId = Qt::UserRole + 1,
        displayName,
        detailLead,
        folder,
    };
    Q_ENUM(LookRowRole)

    struct Environment {
        Clock* clock = nullptr; // the system clock
        QString homePath; // the user's home folder
        QTimeZone zone = QTimeZone::systemTimeZone();
        // The desktop's link handling; the page never looks at the result.
        std::function<void(const QUrl&)> openUrl;
    };

    // The maximum age of a check when the page comes on screen.
    static constexpr double freshSeconds = 60;

    explicit MacHealthPageModel(QObject* parent = nullptr);
    MacHealthPageModel(Environment environment, QObject* parent = nullptr);
    // A page that goes away while shown stops its observation.
    ~MacHealthPageModel() override;

    // Tests give their own clock, home folder and link handling; empty fields take the defaults.
    void setEnvironment(Environment environment);

    QObject* healthObject() const;
    void setHealthObject(QObject* model);
    QObject* performanceObject() const;
    void setPerformanceObject(QObject* model);
    QObject* tuneUpObject() const;
    void setTuneUpObject(QObject* model);
    bool appStoreEdition() const { return appStoreEdition_; }
    void setAppStoreEdition(bool appStore);
    bool shown() const { return shown_; }
    void setShown(bool shown);

    bool showsStartup() const;
    bool showsCards() const;
    bool observesPerformance() const;

    bool isChecking() const;
    bool hasResults() const;
    int fixCount() const;
    int lookCount() const;
    int needCount() const { return fixCount() + lookCount(); }
    int checklistPhase() const;
    int checklistExtent() const { return int(readingExtent()); }
    int checklistTicks() const;
    ValueRowsModel* summaryPieces() const { return summaryPieces_; }
    MacHealthPill securityPill() const;
    MacHealthPill startupPill() const;
    QString startupCountText() const;
    QString startupEmptyText() const;
    ValueRowsModel* lookRows() const { return lookRows_; }
    bool hasSettled() const;
    QString settledCountText() const;
    QString settledState() const;
    QString signerList() const;

    MacHealthPill performancePill() const;
    bool hasSnapshot() const;
    QString cpuText() const;
    QString memoryPressureText() const;
    QString topAppLine() const;

    QString lastTuneUpText() const;
    QString tuneUpStatusText() const;

    // "Turn on", "Update", or empty for a kind without a settings pane ("firewall" and so on).
    Q_INVOKABLE QString settingsButtonTitle(const QString& kind) const;
    Q_INVOKABLE void openSettings(const QString& kind) const;
    // The spoken label of a state badge ("checking", "good", "needsFix", "unknown").
    Q_INVOKABLE QString stateBadgeLabel(const QString& state) const;
    // A new check; nothing while one runs. The check is not tied to the page.
    Q_INVOKABLE void checkAgain();

Q_SIGNALS:
    void modelsChanged();
    void shownChanged();
    void healthChanged();
    void performanceChanged();
    void tuneUpChanged();

private:
    void comeOnScreen();
    void leaveScreen();
    void connectHealth();
    void connectPerformance();
    void connectTuneUp();
    void healthDidChange();
    void refreshSummaryPieces();
    void refreshLookRows();
    // Startup items that need no look: with a signature read, and with none.
    struct SettledCounts {
        int signed_ = 0;
        int unread = 0;
    };
    SettledCounts settledCounts() const;
    int unreadCheckCount() const;
    MacHealthReadingExtent readingExtent() const;

    Environment environment_;
    ValueRowsModel* summaryPieces_;
    ValueRowsModel* lookRows_;
    QPointer<MacHealthModel> health_;
    QPointer<PerformanceViewModel> performance_;
    QPointer<TuneUpModel> tuneUp_;
    // The view model this page started an observation of, to stop it on that same one.
    QPointer<PerformanceViewModel> observed_;
    bool appStoreEdition_ = false;
    bool shown_ = false;
};

} // namespace corvane
