#pragma once

#include "ui/Fuzzle.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace corvane {

class FuzzleBlinkSchedule;

// A blinking figure's eyes and breaths for QML: its own blink schedule runs from the moment the
// item is made until it goes, restarted by every change of `reduceMotion`.
class BlinkingFuzzleState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(bool happy READ happy WRITE setHappy NOTIFY happyChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool blinking READ blinking NOTIFY stateChanged)
    Q_PROPERTY(corvane::CorvaneFigure::Eyes eyes READ eyes NOTIFY eyesChanged)
    // Each change is one breath to take.
    Q_PROPERTY(int breaths READ breaths NOTIFY breathsChanged)

public:
    explicit BlinkingFuzzleState(QObject* parent = nullptr);
    ~BlinkingFuzzleState() override;

    bool happy() const { return happy_; }
    void setHappy(bool happy);
    bool reduceMotion() const;
    void setReduceMotion(bool reduceMotion);
    bool blinking() const;
    CorvaneFigure::Eyes eyes() const;
    int breaths() const;

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void happyChanged();
    void reduceMotionChanged();
    void stateChanged();
    void eyesChanged();
    void breathsChanged();

private:
    void update();

    std::unique_ptr<FuzzleBlinkSchedule> schedule_;
    bool happy_ = false;
    // Until the item is complete, the value QML sets first.
    bool initialReduceMotion_ = false;
    CorvaneFigure::Eyes shownEyes_ = CorvaneFigure::Eyes::Open;
    int shownBreaths_ = 0;
};

} // namespace corvane
