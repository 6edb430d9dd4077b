#pragma once

#include "ui/Fuzzle.h"
#include "ui/motion/FuzzleTrickMotion.h"
#include "ui/motion/KeyframeAnimator.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace corvane {

class KeyframePlayClock;

// One trick's or grow's pose for QML: plays its tracks once each time `trigger` changes after
// the item is first shown, on the window's animation clock, and is idle between plays. The pose
// starts at the identity and rests where the last play left it. Setting `grow` makes it play
// that grow; setting `trick`, that trick (the last one set decides).
class FuzzlePoseAnimator : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(corvane::FuzzleMoves::Trick trick READ trick WRITE setTrick NOTIFY trickChanged)
    Q_PROPERTY(corvane::FuzzleMoves::Grow grow READ grow WRITE setGrow NOTIFY growChanged)
    // The colours of spurt's vivuvar ring, by place on the ring.
    Q_PROPERTY(QList<QColor> vivuvarPalette READ vivuvarPalette CONSTANT)
    Q_PROPERTY(qint64 trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)

    Q_PROPERTY(double x READ x NOTIFY poseChanged)
    Q_PROPERTY(double y READ y NOTIFY poseChanged)
    Q_PROPERTY(double angle READ angle NOTIFY poseChanged)
    Q_PROPERTY(double sx READ sx NOTIFY poseChanged)
    Q_PROPERTY(double sy READ sy NOTIFY poseChanged)
    Q_PROPERTY(double extra READ extra NOTIFY poseChanged)
    Q_PROPERTY(double spread READ spread NOTIFY poseChanged)
    Q_PROPERTY(double extra2 READ extra2 NOTIFY poseChanged)
    Q_PROPERTY(double spread2 READ spread2 NOTIFY poseChanged)

public:
    explicit FuzzlePoseAnimator(QObject* parent = nullptr);
    ~FuzzlePoseAnimator() override;

    FuzzleTrick trick() const { return trick_; }
    // The tracks of the next play.
    void setTrick(FuzzleTrick trick);
    FuzzleGrow grow() const { return grow_; }
    void setGrow(FuzzleGrow grow);
    static QList<QColor> vivuvarPalette();
    qint64 trigger() const { return trigger_; }
    void setTrigger(qint64 trigger);
    bool isPlaying() const { return animator_.isPlaying(); }

    const FuzzlePose& pose() const { return animator_.value(); }
    double x() const { return pose().x; }
    double y() const { return pose().y; }
    double angle() const { return pose().angle; }
    double sx() const { return pose().sx; }
    double sy() const { return pose().sy; }
    double extra() const { return pose().extra; }
    double spread() const { return pose().spread; }
    double extra2() const { return pose().extra2; }
    double spread2() const { return pose().spread2; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void trickChanged();
    void growChanged();
    void triggerChanged();
    void playingChanged();
    void poseChanged();

private:
    friend class KeyframePlayClock;
    void showFrame(double seconds);

    FuzzleTrick trick_ = FuzzleTrick::Wave;
    FuzzleGrow grow_ = FuzzleGrow::Pop;
    qint64 trigger_ = 0;
    bool shown_ = false;
    KeyframeAnimator<FuzzlePose> animator_;
    std::unique_ptr<KeyframePlayClock> clock_;
};

} // namespace corvane
