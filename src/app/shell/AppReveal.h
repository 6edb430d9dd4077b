#pragma once

#include <QObject>

#include <chrono>
#include <memory>

namespace corvane {

class Clock;
class SerialQueue;

// The first appearance of the main window after the launch splash: the sidebar and the page
// area are held out of view until play(), then slide in one after another while the reveal
// counts as playing, and the notice banners and the fold tip wait. The flags move one way only:
// hidden, playing, settled. The animations' timings are constants the moving views read.
// GUI thread.
class AppReveal : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isHidden READ isHidden NOTIFY isHiddenChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)

    // The sidebar's and the page area's slide: one timing curve, each with its own delay and
    // length (milliseconds).
    Q_PROPERTY(qreal curveX1 READ curveX1 CONSTANT)
    Q_PROPERTY(qreal curveY1 READ curveY1 CONSTANT)
    Q_PROPERTY(qreal curveX2 READ curveX2 CONSTANT)
    Q_PROPERTY(qreal curveY2 READ curveY2 CONSTANT)
    Q_PROPERTY(int sidebarDelay READ sidebarDelay CONSTANT)
    Q_PROPERTY(int sidebarDuration READ sidebarDuration CONSTANT)
    Q_PROPERTY(int contentDelay READ contentDelay CONSTANT)
    Q_PROPERTY(int contentDuration READ contentDuration CONSTANT)
    // The storage footer's spring (response in seconds) after its delay.
    Q_PROPERTY(int footerDelay READ footerDelay CONSTANT)
    Q_PROPERTY(qreal footerResponse READ footerResponse CONSTANT)
    Q_PROPERTY(qreal footerDampingFraction READ footerDampingFraction CONSTANT)

public:
    static constexpr std::chrono::milliseconds playingTime{2100};

    // Hidden only on a launch that has not finished onboarding with motion not reduced; both
    // are read here once and never again. `clock` times the playing and must outlive this.
    AppReveal(bool onboardingCompleted, bool reducesMotion, Clock& clock, QObject* parent = nullptr);
    ~AppReveal() override;

    bool isHidden() const { return isHidden_; }
    bool isPlaying() const { return isPlaying_; }

    // Brings everything in and plays for playingTime; does nothing unless hidden, so a second
    // call never lengthens the playing.
    Q_INVOKABLE void play();

    qreal curveX1() const { return 0.2; }
    qreal curveY1() const { return 0.8; }
    qreal curveX2() const { return 0.3; }
    qreal curveY2() const { return 1.0; }
    int sidebarDelay() const { return 300; }
    int sidebarDuration() const { return 600; }
    int contentDelay() const { return 850; }
    int contentDuration() const { return 700; }
    int footerDelay() const { return 1300; }
    qreal footerResponse() const { return 0.5; }
    qreal footerDampingFraction() const { return 0.62; }

Q_SIGNALS:
    void isHiddenChanged();
    void isPlayingChanged();

private:
    void finishPlaying();

    bool isHidden_;
    bool isPlaying_ = false;
    // Last, so it goes first: its worker is joined while the rest is still whole.
    std::unique_ptr<SerialQueue> delays_;
};

} // namespace corvane
