#pragma once

#include "app/shell/FuzzleReactions.h"
#include "app/shell/StorageFooterFigures.h"
#include "ui/Fuzzle.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <optional>

namespace corvane {

class StorageStatusModel;
class UserDefaults;

// The card at the foot of the full sidebar: the free space of the home volume with its usage
// bar, and the mascot that lives there. The mascot sleeps while nothing happens, wakes on the
// pointer and on clicks, hides while a tool works, leaves after a cleanup and comes back
// cheering, worries when the volume runs low and tucks itself away when the user has been idle
// for a while. The view only draws what this says. GUI thread.
class StorageFooterModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString freeText READ freeText NOTIFY figuresChanged)
    Q_PROPERTY(QString freeNumber READ freeNumber NOTIFY figuresChanged)
    Q_PROPERTY(QString freeUnit READ freeUnit NOTIFY figuresChanged)
    Q_PROPERTY(double usedFraction READ usedFraction NOTIFY figuresChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY figuresChanged)
    Q_PROPERTY(bool showsFuzzle READ showsFuzzle NOTIFY settingsChanged)
    Q_PROPERTY(corvane::FuzzleLook::Style style READ style NOTIFY settingsChanged)
    // The size the stored setting asks for, in points, and whether the last change of it is
    // to be shown with the spring.
    Q_PROPERTY(int shownSize READ shownSize NOTIFY shownSizeChanged)
    Q_PROPERTY(bool animatesSize READ animatesSize NOTIFY shownSizeChanged)
    Q_PROPERTY(bool fuzzleVisible READ fuzzleVisible NOTIFY visibilityChanged)
    Q_PROPERTY(corvane::SidebarFuzzle::Mood mood READ mood NOTIFY stateChanged)
    // Where the eyes look: a move's face first, else towards the pointer while awake.
    Q_PROPERTY(bool hasLook READ hasLook NOTIFY stateChanged)
    Q_PROPERTY(QPointF look READ look NOTIFY stateChanged)
    Q_PROPERTY(corvane::FuzzleReactions* reactions READ reactions CONSTANT)
    // What the view tells it.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool sidebarHovered READ sidebarHovered WRITE setSidebarHovered NOTIFY visibilityChanged)
    Q_PROPERTY(bool fuzzleHovered READ fuzzleHovered WRITE setFuzzleHovered NOTIFY stateChanged)

public:
    static constexpr double kIdleLimitSeconds = 180;
    static constexpr double kWorrySeconds = 10;
    static constexpr double kWorryIntervalSeconds = 1800;
    static constexpr double kReturnAfterCleanSeconds = 2.8;
    static constexpr double kReturnAfterWorkSeconds = 1.2;

    enum class Idle { awake, gone };

    struct Sources {
        FuzzleReactions::Sources reactions;
        // Seconds since the application last received input, read while it is active.
        std::function<double()> secondsSinceInput;
        std::function<bool()> isApplicationActive;
    };
    // The system clock and timers, the application's own input and state.
    static Sources applicationSources(QObject* context, std::function<double()> secondsSinceInput);

    StorageFooterModel(StorageStatusModel& storage, UserDefaults& defaults, Sources sources, QObject* parent = nullptr);
    ~StorageFooterModel() override;

    QString freeText() const;
    QString freeNumber() const { return figures_.number; }
    QString freeUnit() const { return figures_.unit; }
    double usedFraction() const { return figures_.usedFraction; }
    QString accessibilityLabel() const { return freeText() + QStringLiteral(" free on Macintosh HD"); }

    bool showsFuzzle() const { return showsFuzzle_; }
    FuzzleStyle style() const { return style_; }
    int shownSize() const { return fuzzlePoints(size_); }
    bool animatesSize() const { return animatesSize_; }

    bool fuzzleVisible() const;
    bool isAway() const;
    SidebarFuzzle::Mood mood() const;
    bool hasLook() const { return lookValue().has_value(); }
    QPointF look() const { return lookValue().value_or(QPointF()); }
    Idle idle() const { return idle_; }
    bool isLowOnSpace() const;
    FuzzleReactions* reactions() const { return reactions_; }

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);
    bool sidebarHovered() const { return sidebarHovered_; }
    void setSidebarHovered(bool hovered);
    bool fuzzleHovered() const { return fuzzleHovered_; }
    void setFuzzleHovered(bool hovered);

    // The pointer inside the card, and the mascot's eye point, both in the card's coordinates.
    Q_INVOKABLE void setPointer(QPointF point);
    Q_INVOKABLE void clearPointer();
    Q_INVOKABLE void setFuzzleCenter(QPointF point);
    Q_INVOKABLE void click();

    // Whether any tool works; the mascot hides meanwhile.
    void setBusy(bool busy);
    // A cleanup freed space: the mascot leaves and comes back cheering.
    void didClean();
    void applicationBecameActive();

Q_SIGNALS:
    void figuresChanged();
    void settingsChanged();
    void shownSizeChanged();
    // The mood and the look; their inputs but the hover also move the visibility, which is told
    // apart so that the hit area leaving with the mascot does not feed back into it.
    void stateChanged();
    void visibilityChanged();
    void reduceMotionChanged();

private:
    void storageChanged();
    void storedSettingChanged(const QString& key);
    void scheduleReturn(double seconds);
    void returnDue();
    void startCheer();
    void watchIdle();
    void lookAtIdle();
    void checkWorry();
    void setWorriedUntil(std::optional<double> until);
    std::optional<QPointF> lookValue() const;
    double now() const { return reactions_->now(); }
    static void cancel(CancelDelayedWork& work);

    StorageStatusModel& storage_;
    UserDefaults& defaults_;
    Sources sources_;
    FuzzleReactions* reactions_;
    StorageFooterFigures figures_;
    bool hasSnapshot_ = false;

    bool showsFuzzle_ = true;
    FuzzleStyle style_ = FuzzleStyle::Coral;
    FuzzleSize size_ = FuzzleSize::Small;
    bool animatesSize_ = false;
    bool reduceMotion_ = false;

    std::optional<SidebarFuzzle::Mood> cheer_;
    bool cheerWaiting_ = false;
    std::optional<double> returnAt_;
    bool busy_ = false;
    Idle idle_ = Idle::awake;
    bool sidebarHovered_ = false;
    bool fuzzleHovered_ = false;
    std::optional<QPointF> pointer_;
    QPointF fuzzleCenter_;
    std::optional<double> inactiveSince_;
    bool lowOnSpace_ = false;
    std::optional<double> worriedUntil_;
    std::optional<double> lastWorry_;

    CancelDelayedWork returnTask_;
    CancelDelayedWork cheerTask_;
    CancelDelayedWork idleTick_;
    CancelDelayedWork worryTimer_;
};

} // namespace corvane
