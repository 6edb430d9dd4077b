/*
 * Gives QML one object for motion settings and page-change values. Two sources feed it, the
 * desktop's reduced motion preference and the idle switch, and a change in either ends in the one
 * motionChanged signal that all the changing properties share. The springs, durations and progress
 * values are passed through from shared constants and functions, converted to the units and types
 * QML takes.
 */
#include "ui/quick/LFMotion.h"

#include "ui/IdleMotion.h"
#include "ui/PageMotion.h"
#include "ui/PhaseName.h"
#include "ui/SpringAnimationParameters.h"
#include "ui/SystemReduceMotion.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace corvane {
namespace {

// Not owned: replacing it deletes nothing, and after it is set to null the next sharedInstance
// call makes a new instance.
LFMotion* installedMotion = nullptr;

QVariantMap springMap(SpringMotion motion)
{
    const QtSpringParameters parameters = qtSpringParameters(motion);
    return {{QStringLiteral("spring"), parameters.spring}, {QStringLiteral("damping"), parameters.damping}};
}

} // namespace

LFMotion::LFMotion(SystemReduceMotion* system, IdleMotion* idle, QObject* parent)
    : QObject(parent)
    , system_(system)
    , idle_(idle)
    , reduceMotion_(system && system->reducesMotion())
{
    if (system_) {
        // A later change of the desktop's preference replaces a value set through setReduceMotion.
        connect(system_, &SystemReduceMotion::changed, this, [this] { setReduceMotion(system_->reducesMotion()); });
    }
    if (idle_)
        connect(idle_, &IdleMotion::isPausedChanged, this, &LFMotion::motionChanged);
}

LFMotion* LFMotion::sharedInstance()
{
    if (installedMotion == nullptr) {
        // Made once for the process when nothing was installed; it lives as long as the process.
        auto* system = makeDesktopReduceMotion().release();
        installedMotion = new LFMotion(system, IdleMotion::shared());
        // The constructor keeps only a weak pointer to its source, so parenting ties the source's
        // lifetime to the motion object's.
        system->setParent(installedMotion);
    }
    return installedMotion;
}

void LFMotion::setSharedInstance(LFMotion* motion)
{
    installedMotion = motion;
}

LFMotion* LFMotion::create(QQmlEngine*, QJSEngine*)
{
    LFMotion* motion = sharedInstance();
    // Shared with other engines and C++ code: the engine must not delete it.
    QJSEngine::setObjectOwnership(motion, QJSEngine::CppOwnership);
    return motion;
}

void LFMotion::setReduceMotion(bool reduce)
{
    // Without this check, setting the same value again would make every binding on motionChanged
    // run for nothing.
    if (reduce == reduceMotion_)
        return;
    reduceMotion_ = reduce;
    Q_EMIT motionChanged();
}

bool LFMotion::idleMotionPaused() const
{
    // Without an idle source, or once it has been destroyed, idle motion counts as running.
    return idle_ && idle_->isPaused();
}

QVariantMap LFMotion::lfSpring() const
{
    return springMap(kLfSpring);
}

QVariantMap LFMotion::lfSettle() const
{
    return springMap(kLfSettle);
}

int LFMotion::pageChangeDuration() const
{
    // Seconds to whole milliseconds, any fraction cut off: 0.25 would give 250.
    return int(PageMotion::kPageChangeSeconds * 1000);
}

int LFMotion::reducedChangeDuration() const
{
    return int(PageMotion::kReducedChangeSeconds * 1000);
}

QVariantMap LFMotion::spring(qreal response, qreal dampingFraction) const
{
    return springMap({response, dampingFraction});
}

qreal LFMotion::leanProgress(qreal arrival, qreal departure) const
{
    return PageMotion::leanProgress(arrival, departure);
}

qreal LFMotion::staggerOpacity(int slot, qreal arrival, qreal departure) const
{
    // Opacity here and offset in staggerOffset are two halves of one result, so a view must pass
    // both calls the same arguments to keep them in step.
    return PageMotion::staggeredProgress(slot, arrival, departure).opacity;
}

qreal LFMotion::staggerOffset(int slot, qreal arrival, qreal departure) const
{
    return PageMotion::staggeredProgress(slot, arrival, departure).offset;
}

qreal LFMotion::arrivingOpacity(qreal progress) const
{
    return PageMotion::arrivingOpacity(progress);
}

qreal LFMotion::arrivingBackingOpacity(qreal progress, bool overStartPage, bool arrivingIsStartPage) const
{
    return PageMotion::arrivingBackingOpacity(progress, overStartPage, arrivingIsStartPage);
}

qreal LFMotion::leavingOpacity(qreal progress) const
{
    return PageMotion::leavingOpacity(progress);
}

QString LFMotion::phaseName(const QVariant& state, const QVariantList& aliases) const
{
    QList<QStringList> groups;
    // Each alias group arrives from script as a variant and becomes a list of names; their order
    // is kept.
    for (const QVariant& group : aliases)
        groups << group.toStringList();
    return corvane::phaseName(state, groups);
}

} // namespace corvane
