#pragma once

#include "app/shell/FuzzleMoveTable.h"
#include "ui/Fuzzle.h"
#include "ui/MotionScheduler.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>

#include <functional>
#include <optional>

namespace corvane {

// How the sidebar mascot answers the user, shared by the storage footer and the rail's card:
// clicks counted in quick series (one pokes, two play a trick, three a grow), the face steps of
// a move, and how long it stays awake. Every delay runs on the given scheduler and clock, so
// tests move time themselves. GUI thread.
class FuzzleReactions : public QObject {
    Q_OBJECT
    // Every change plays the mascot's squish once.
    Q_PROPERTY(int pokes READ pokes NOTIFY pokesChanged)
    // How many tricks and grows have played; each one played raises its count and names itself.
    Q_PROPERTY(int trickRuns READ trickRuns NOTIFY trickPlayed)
    Q_PROPERTY(corvane::FuzzleMoves::Trick lastTrick READ lastTrickValue NOTIFY trickPlayed)
    Q_PROPERTY(int growRuns READ growRuns NOTIFY growPlayed)
    Q_PROPERTY(corvane::FuzzleMoves::Grow lastGrow READ lastGrowValue NOTIFY growPlayed)
    // Each trick's and each grow's own count at its stored value, as the mascot plays them.
    Q_PROPERTY(QList<int> trickCounts READ trickCounts NOTIFY trickPlayed)
    Q_PROPERTY(QList<int> growCounts READ growCounts NOTIFY growPlayed)
    // The face a move imposes, in place of the mascot's own eyes and gaze.
    Q_PROPERTY(bool hasFace READ hasFace NOTIFY faceChanged)
    Q_PROPERTY(corvane::CorvaneFigure::Eyes faceEyes READ faceEyes NOTIFY faceChanged)
    Q_PROPERTY(QPointF faceLook READ faceLook NOTIFY faceChanged)

public:
    // A quick series is clicks less than this apart.
    static constexpr double kClickSeriesSeconds = 0.35;
    static constexpr double kClickAwakeSeconds = 4;

    // Whether a double click's trick may turn into a grow, one time in seven.
    enum class DoubleClick { trickOnly, trickOrGrow };
    // Reduced motion: clicks only keep the mascot awake.
    enum class Motion { full, reduced };

    struct Sources {
        MotionClock now;
        MotionScheduler schedule;
        // A uniform random integer from 0 up to, not including, the bound.
        std::function<int(int bound)> randomBelow;
    };
    // The system clock, timers owned by `context` and the process's random generator.
    static Sources applicationSources(QObject* context);

    FuzzleReactions(Sources sources, DoubleClick doubleClick, QObject* parent = nullptr);
    ~FuzzleReactions() override;

    void click(Motion motion);
    // Never shortens a longer wake.
    void keepAwake(double seconds);
    void poke();

    std::optional<double> awakeUntil() const { return awakeUntil_; }
    double now() const { return sources_.now(); }
    const MotionScheduler& scheduler() const { return sources_.schedule; }

    int pokes() const { return pokes_; }
    int trickCount(FuzzleTrick trick) const { return tricks_.value(trick); }
    int growCount(FuzzleGrow grow) const { return grows_.value(grow); }
    QList<int> trickCounts() const;
    QList<int> growCounts() const;
    int trickRuns() const { return trickRuns_; }
    int growRuns() const { return growRuns_; }
    std::optional<FuzzleTrick> lastTrick() const { return lastTrick_; }
    std::optional<FuzzleGrow> lastGrow() const { return lastGrow_; }
    const std::optional<FuzzleFaceStep>& face() const { return face_; }

    FuzzleTrick lastTrickValue() const { return lastTrick_.value_or(FuzzleTrick::Wave); }
    FuzzleGrow lastGrowValue() const { return lastGrow_.value_or(FuzzleGrow::Pop); }
    bool hasFace() const { return face_.has_value(); }
    CorvaneFigure::Eyes faceEyes() const { return face_ ? face_->eyes : CorvaneFigure::Eyes::Open; }
    QPointF faceLook() const { return face_ ? face_->look : QPointF(); }

Q_SIGNALS:
    void pokesChanged();
    void trickPlayed();
    void growPlayed();
    void faceChanged();
    void awakeUntilChanged();

private:
    void performTrick();
    void performGrow();
    void playFace(const FuzzleMove& move);
    void playFaceStep(const QList<FuzzleFaceStep>& steps, int index, double hold);
    void setFace(std::optional<FuzzleFaceStep> face);
    void setAwakeUntil(std::optional<double> until);

    Sources sources_;
    DoubleClick doubleClick_;
    std::optional<double> awakeUntil_;
    int pokes_ = 0;
    std::optional<double> lastTap_; // none stands for the distant past
    int tapCount_ = 0;
    QHash<FuzzleTrick, int> tricks_;
    QHash<FuzzleGrow, int> grows_;
    int trickRuns_ = 0;
    int growRuns_ = 0;
    std::optional<FuzzleTrick> lastTrick_;
    std::optional<FuzzleGrow> lastGrow_;
    std::optional<FuzzleFaceStep> face_;
    CancelDelayedWork sleepTimer_;
    CancelDelayedWork pendingDouble_;
    CancelDelayedWork faceTask_;
};

} // namespace corvane
