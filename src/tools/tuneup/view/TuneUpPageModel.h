#pragma once

#include "platform/foundation/ValueRowsModel.h"
#include "tools/tuneup/TuneUpDoneTexts.h"
#include "tools/tuneup/TuneUpModel.h"
#include "tools/tuneup/TuneUpStartTexts.h"
#include "ui/MotionScheduler.h"
#include "ui/ViewModelBinding.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QTimer;

namespace corvane {

class Clock;

// What the Tune-up page keeps while it is on screen and what its pages show: the page's phase,
// the start page's rows and words, the running page's counter, list and ticking time, and the
// done page's words, cards and list (all redrawn whenever the model changes), and the model's
// helper status and memory reading, kept current while the page is shown. Every action goes to
// the model. GUI thread.
class TuneUpPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The two role enumerations share key names.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

    Q_PROPERTY(corvane::TuneUpModel* tuneUp READ tuneUp WRITE setTuneUp NOTIFY tuneUpChanged)
    // While true the helper's status is asked again each time the application becomes active
    // and the memory is read every few seconds.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)
    // "start", "running" or "done".
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)

    Q_PROPERTY(QAbstractItemModel* groups READ groups CONSTANT)
    Q_PROPERTY(QAbstractItemModel* fixes READ fixes CONSTANT)
    Q_PROPERTY(QString memoryLevelWord READ memoryLevelWord NOTIFY textsChanged)
    Q_PROPERTY(bool memoryIsNormal READ memoryIsNormal NOTIFY textsChanged)
    Q_PROPERTY(double memoryBarFraction READ memoryBarFraction NOTIFY textsChanged)
    Q_PROPERTY(QString memoryAccessibilityLabel READ memoryAccessibilityLabel NOTIFY textsChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY textsChanged)
    Q_PROPERTY(QString summaryDetail READ summaryDetail NOTIFY textsChanged)
    Q_PROPERTY(QString runTitle READ runTitle NOTIFY textsChanged)
    Q_PROPERTY(bool canStartRun READ canStartRun NOTIFY textsChanged)
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY textsChanged)

    // The running page.
    Q_PROPERTY(int queueCount READ queueCount NOTIFY runChanged)
    Q_PROPERTY(int finishedCount READ finishedCount NOTIFY runChanged)
    Q_PROPERTY(double progress READ progress NOTIFY runChanged)
    // The counter's width: two digits from a queue of 10 on, so it never grows during a run.
    Q_PROPERTY(int counterWidth READ counterWidth NOTIFY runChanged)
    Q_PROPERTY(bool stopsAfterCurrent READ stopsAfterCurrent NOTIFY runChanged)
    // How long the fix now running has run, "0:07"; ticks every second while the page is shown.
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY elapsedTextChanged)
    Q_PROPERTY(QAbstractItemModel* runningRows READ runningRows CONSTANT)

    // The done page.
    Q_PROPERTY(QAbstractItemModel* doneRows READ doneRows CONSTANT)
    Q_PROPERTY(QAbstractItemModel* beforeAfter READ beforeAfter CONSTANT)
    Q_PROPERTY(int beforeAfterCount READ beforeAfterCount NOTIFY runChanged)
    Q_PROPERTY(QString doneNote READ doneNote NOTIFY runChanged)
    Q_PROPERTY(QString doneHeadline READ doneHeadline NOTIFY runChanged)
    Q_PROPERTY(QString doneSummary READ doneSummary NOTIFY runChanged)
    // Empty for none.
    Q_PROPERTY(QString doneStickyNote READ doneStickyNote NOTIFY runChanged)
    Q_PROPERTY(bool needsAttention READ needsAttention NOTIFY runChanged)
    Q_PROPERTY(bool hasDoneFix READ hasDoneFix NOTIFY runChanged)
    // No fix is running again.
    Q_PROPERTY(bool canFinish READ canFinish NOTIFY runChanged)

public:
    enum class GroupRole {
        key = Qt::UserRole + 1, // the group's stored text
        title,
        subtitleLead,
        subtitleLevel, // the memory group's pressure word, drawn in the level colour
        subtitleTail,
        tickState, // LFCheckbox's state
        isBlocked,
        count,
        helperButtonTitle, // empty for no button
        tickAccessibilityLabel,
    };
    Q_ENUM(GroupRole)
    enum class FixRole {
        key = Qt::UserRole + 1, // the fix's stored text
        group, // its group's stored text
        title,
        detail,
        note,
        noteStyle, // NoteStyle
        isTicked,
        canRun,
        hasDivider,
        accessibilityLabel,
        accessibilityValue,
    };
    Q_ENUM(FixRole)
    enum NoteStyle { Plain, GreyPill, AmberPill };
    Q_ENUM(NoteStyle)
    // A row of the running or done page's list of fixes.
    enum class QueueRole {
        key = Qt::UserRole + 1, // the fix's stored text
        title,
        outcome, // "done", "skipped", "failed", or empty without a result
        isNow,
        dimmed,
        status,
        help,
        timeColumn, // TimeColumn
        timeText,
        landed,
        hasDivider,
    };
    Q_ENUM(QueueRole)
    enum TimeColumn { NoTime, Timer, RunNow, TimeText };
    Q_ENUM(TimeColumn)
    enum class BeforeAfterRole {
        key = Qt::UserRole + 1, // the card's id: "memory", "age" or "cache"
        title,
        before,
        after,
        good, // empty for none
        detail,
    };
    Q_ENUM(BeforeAfterRole)

    // How often the memory is read while the page is shown.
    static constexpr int memoryIntervalMs = 5000;

    explicit TuneUpPageModel(QObject* parent = nullptr);
    ~TuneUpPageModel() override;

    TuneUpModel* tuneUp() const { return tuneUp_; }
    void setTuneUp(TuneUpModel* tuneUp);
    bool isShown() const { return shown_; }
    void setShown(bool shown);
    // The clock the last tune-up is dated against; the system's unless a test sets one.
    void setClock(Clock* clock);

    QString phase() const;
    ValueRowsModel* groups() const { return groups_; }
    ValueRowsModel* fixes() const { return fixes_; }
    QString memoryLevelWord() const { return texts_.memory.levelWord; }
    bool memoryIsNormal() const { return texts_.memory.isNormal; }
    double memoryBarFraction() const { return texts_.memory.barFraction; }
    QString memoryAccessibilityLabel() const { return texts_.memory.accessibilityLabel; }
    QString summary() const { return texts_.summary; }
    QString summaryDetail() const { return texts_.summaryDetail; }
    QString runTitle() const { return texts_.runTitle; }
    bool canStartRun() const { return texts_.canStartRun; }
    QString idleTag() const { return texts_.idleTag; }

    int queueCount() const { return run_.queueCount; }
    int finishedCount() const { return run_.finishedCount; }
    double progress() const;
    int counterWidth() const { return run_.queueCount < 10 ? 36 : 70; }
    bool stopsAfterCurrent() const { return run_.stopsAfterCurrent; }
    QString elapsedText() const { return elapsedText_; }
    ValueRowsModel* runningRows() const { return runningRows_; }
    ValueRowsModel* doneRows() const { return doneRows_; }
    ValueRowsModel* beforeAfter() const { return beforeAfter_; }
    int beforeAfterCount() const { return int(run_.done.beforeAfterRows.size()); }
    QString doneNote() const { return run_.done.note; }
    QString doneHeadline() const { return run_.done.headline; }
    QString doneSummary() const { return run_.done.summary; }
    QString doneStickyNote() const { return run_.done.stickyNote.value_or(QString()); }
    bool needsAttention() const { return run_.done.needsAttention; }
    bool hasDoneFix() const { return run_.done.hasDoneFix; }
    bool canFinish() const { return run_.canFinish; }

    // What the just-now card turns by; timers unless a test sets its own.
    const MotionScheduler& motionScheduler() const { return motionScheduler_; }
    void setMotionScheduler(MotionScheduler scheduler);

    // By stored text; nothing for a text that names no group or fix.
    Q_INVOKABLE void toggleGroup(const QString& group);
    Q_INVOKABLE void toggleFix(const QString& fix);
    Q_INVOKABLE void turnOnHelper();
    Q_INVOKABLE void run();
    // Only while the run goes on: a click arriving after it ended does nothing.
    Q_INVOKABLE void stopAfterCurrent();
    Q_INVOKABLE void runAgain(const QString& fix);
    Q_INVOKABLE void backToStart();
    // "Open" or "Closed", what a group's header row says of its list.
    Q_INVOKABLE QString headerAccessibilityValue(bool isOpen) const;

    // Asks the helper's status again while the page is shown.
    void applicationBecameActive();

Q_SIGNALS:
    void tuneUpChanged();
    void shownChanged();
    void phaseChanged();
    void textsChanged();
    void runChanged();
    void elapsedTextChanged();

private:
    // What the running and done pages show besides their lists.
    struct RunView {
        int queueCount = 0;
        int finishedCount = 0;
        bool stopsAfterCurrent = false;
        bool canFinish = true;
        TuneUpDoneTexts done;

        bool operator==(const RunView&) const = default;
    };

    void refresh();
    void refreshRun();
    void readMemory();
    // Shows the running fix's time and waits for its next whole second.
    void tickElapsed();

    ViewModelBinding<TuneUpModel> tuneUp_;
    bool shown_ = false;
    bool readingMemory_ = false;
    Clock* clock_;
    QTimer* memoryTimer_;
    ValueRowsModel* groups_;
    ValueRowsModel* fixes_;
    ValueRowsModel* runningRows_;
    ValueRowsModel* doneRows_;
    ValueRowsModel* beforeAfter_;
    TuneUpStartTexts texts_;
    RunView run_;
    QString elapsedText_;
    MotionScheduler motionScheduler_;
    CancelDelayedWork cancelTick_;
};

} // namespace corvane
