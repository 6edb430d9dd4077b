#pragma once

#include "ui/motion/FuzzleSquash.h"
#include "ui/motion/KeyframeAnimator.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace corvane {

class KeyframePlayClock;

// The style picker's squash and stretch for QML, on the window's animation clock: the stage
// bump, played each time `trigger` (the bump count) changes, or a tile's hop, played each time
// its selection (`trigger` 1 when selected, else 0) changes. The value the item is first shown
// with plays nothing; a play starts from the pose held, also during a play.
class FuzzleSquashAnimator : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(Motion motion READ motion WRITE setMotion NOTIFY motionChanged)
    Q_PROPERTY(qint64 trigger READ trigger WRITE setTrigger NOTIFY triggerChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(double lift READ lift NOTIFY poseChanged)
    Q_PROPERTY(double xScale READ xScale NOTIFY poseChanged)
    Q_PROPERTY(double yScale READ yScale NOTIFY poseChanged)

public:
    enum class Motion { Bump, Hop };
    Q_ENUM(Motion)

    explicit FuzzleSquashAnimator(QObject* parent = nullptr);
    ~FuzzleSquashAnimator() override;

    Motion motion() const { return motion_; }
    void setMotion(Motion motion);
    qint64 trigger() const { return trigger_; }
    void setTrigger(qint64 trigger);
    bool isPlaying() const { return animator_.isPlaying(); }
    double lift() const { return animator_.value().lift; }
    double xScale() const { return animator_.value().x; }
    double yScale() const { return animator_.value().y; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void motionChanged();
    void triggerChanged();
    void playingChanged();
    void poseChanged();

private:
    KeyframeTimeline<FuzzleSquash> timeline() const;
    void showFrame(double seconds);

    Motion motion_ = Motion::Bump;
    qint64 trigger_ = 0;
    bool shown_ = false;
    KeyframeAnimator<FuzzleSquash> animator_;
    std::unique_ptr<KeyframePlayClock> clock_;
};

} // namespace corvane
