#pragma once

#include "platform/foundation/ValueRowsModel.h"
#include "tools/tuneup/TuneUpModel.h"
#include "tools/tuneup/TuneUpStartTexts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QTimer;

namespace corvane {

class Clock;

// What the Tune-up page keeps while it is on screen and what its start page shows: the page's
// phase, the start page's rows and words (redrawn whenever the model changes), and the model's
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

    // By stored text; nothing for a text that names no group or fix.
    Q_INVOKABLE void toggleGroup(const QString& group);
    Q_INVOKABLE void toggleFix(const QString& fix);
    Q_INVOKABLE void turnOnHelper();
    Q_INVOKABLE void run();
    // "Open" or "Closed", what a group's header row says of its list.
    Q_INVOKABLE QString headerAccessibilityValue(bool isOpen) const;

    // Asks the helper's status again while the page is shown.
    void applicationBecameActive();

Q_SIGNALS:
    void tuneUpChanged();
    void shownChanged();
    void phaseChanged();
    void textsChanged();

private:
    void refresh();
    void readMemory();

    QPointer<TuneUpModel> tuneUp_;
    QList<QMetaObject::Connection> connections_;
    bool shown_ = false;
    bool readingMemory_ = false;
    Clock* clock_;
    QTimer* memoryTimer_;
    ValueRowsModel* groups_;
    ValueRowsModel* fixes_;
    TuneUpStartTexts texts_;
};

} // namespace corvane
