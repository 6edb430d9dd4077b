#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace corvane {

class IdleMotion;
class SystemReduceMotion;

// Motion for QML: whether motion is reduced, whether idle motion is paused, the springs
// as Qt Quick's parameters, and the page-change maths that views bind to.
class LFMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    // The desktop's preference, until something sets it (tests switch it directly).
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY motionChanged)
    Q_PROPERTY(bool idleMotionPaused READ idleMotionPaused NOTIFY motionChanged)
    // What the main window's self-moving pieces hold still for: reduced motion or paused
    // idle motion. Views in other windows bind their reduceMotion to reduceMotion instead.
    Q_PROPERTY(bool reducesIdleMotion READ reducesIdleMotion NOTIFY motionChanged)

    // {spring, damping} for SpringAnimation.
    Q_PROPERTY(QVariantMap lfSpring READ lfSpring CONSTANT)
    Q_PROPERTY(QVariantMap lfSettle READ lfSettle CONSTANT)
    // Milliseconds.
    Q_PROPERTY(int easeOutDuration READ easeOutDuration CONSTANT)
    Q_PROPERTY(int pageChangeDuration READ pageChangeDuration CONSTANT)
    Q_PROPERTY(int reducedChangeDuration READ reducedChangeDuration CONSTANT)

public:
    // Either source may be null: no desktop preference, or idle motion never pauses.
    LFMotion(SystemReduceMotion* system, IdleMotion* idle, QObject* parent = nullptr);

    // The instance QML gets: the installed one, else one made on first use over the
    // desktop's preference and the application's idle switch.
    static LFMotion* sharedInstance();
    static void setSharedInstance(LFMotion* motion);
    static LFMotion* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduce);
    bool idleMotionPaused() const;
    bool reducesIdleMotion() const { return reduceMotion_ || idleMotionPaused(); }

    QVariantMap lfSpring() const;
    QVariantMap lfSettle() const;
    int easeOutDuration() const { return 200; }
    int pageChangeDuration() const;
    int reducedChangeDuration() const;

    // {spring, damping} of Qt Quick's SpringAnimation for a response in seconds and a
    // damping fraction.
    Q_INVOKABLE QVariantMap spring(qreal response, qreal dampingFraction) const;

    Q_INVOKABLE qreal leanProgress(qreal arrival, qreal departure) const;
    Q_INVOKABLE qreal staggerOpacity(int slot, qreal arrival, qreal departure) const;
    Q_INVOKABLE qreal staggerOffset(int slot, qreal arrival, qreal departure) const;
    Q_INVOKABLE qreal arrivingOpacity(qreal progress) const;
    Q_INVOKABLE qreal arrivingBackingOpacity(qreal progress, bool overStartPage, bool arrivingIsStartPage) const;
    Q_INVOKABLE qreal leavingOpacity(qreal progress) const;
    // The phase string of a state value, folded by alias groups (arrays of names).
    Q_INVOKABLE QString phaseName(const QVariant& state, const QVariantList& aliases = {}) const;

Q_SIGNALS:
    void motionChanged();

private:
    QPointer<SystemReduceMotion> system_;
    QPointer<IdleMotion> idle_;
    bool reduceMotion_ = false;
};

} // namespace corvane
