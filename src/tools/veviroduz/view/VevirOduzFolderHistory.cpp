/*
 * Walks two path lists like a browser's Back and Forward: with A and B behind and C on screen,
 * stepping back shows B, leaves A behind and puts C ahead.
 */
#include "tools/veviroduz/view/VevirOduzFolderHistory.h"

#include <utility>

namespace corvane {

bool VevirOduzFolderHistory::opened(const QString& previous)
{
    QStringList back = back_;
    back.append(previous);
    return set(std::move(back), {});
}

bool VevirOduzFolderHistory::stepBack(QString current, const Show& show)
{
    return stepAlong(true, current, show);
}

bool VevirOduzFolderHistory::stepForward(QString current, const Show& show)
{
    return stepAlong(false, current, show);
}

bool VevirOduzFolderHistory::stepAlong(bool backward, const QString& current, const Show& show)
{
    // Work is done on copies, so the members keep their old lists while `show` runs and set() can
    // tell whether anything changed.
    QStringList back = back_;
    QStringList forward = forward_;
    if (backward)
        step(back, forward, current, show);
    else
        step(forward, back, current, show);
    return set(std::move(back), std::move(forward));
}

bool VevirOduzFolderHistory::set(QStringList back, QStringList forward)
{
    if (back_ == back && forward_ == forward)
        return false;
    back_ = std::move(back);
    forward_ = std::move(forward);
    return true;
}

void VevirOduzFolderHistory::step(QStringList& source, QStringList& target, const QString& current, const Show& show)
{
    if (source.isEmpty())
        return;
    // The path is taken off before `show` is asked, so one that fails is gone and `current` is not
    // recorded.
    const QString path = source.takeLast();
    if (show(path))
        target.append(current);
}

} // namespace corvane
