/*
 * Holds three inputs that QML sets one by one and words them into a single label when asked; a
 * setter announces the shared textsChanged just when its value differs, so the label is read again
 * after a real change to any of them.
 */
#include "SpinningArrowsFolderTexts.h"

#include "tools/updates/InstalledAppUpdaterPageTexts.h"

#include <optional>

namespace corvane {

SpinningArrowsFolderTexts::SpinningArrowsFolderTexts(QObject* parent)
    : QObject(parent)
{
}

void SpinningArrowsFolderTexts::setPhase(int phase)
{
    if (phase == phase_)
        return;
    phase_ = phase;
    Q_EMIT textsChanged();
}

void SpinningArrowsFolderTexts::setHasIdleTag(bool has)
{
    if (has == hasIdleTag_)
        return;
    hasIdleTag_ = has;
    Q_EMIT textsChanged();
}

void SpinningArrowsFolderTexts::setIdleTag(const QString& tag)
{
    if (tag == idleTag_)
        return;
    idleTag_ = tag;
    Q_EMIT textsChanged();
}

QString SpinningArrowsFolderTexts::label() const
{
    using updates_page::SpinningArrowsPhase;
    // Numbers other than 1 and 2 count as idle, so -1 or 3 never reaches the wording as an enum
    // value that does not exist.
    const SpinningArrowsPhase phase = phase_ == 2 ? SpinningArrowsPhase::upToDate
        : phase_ == 1                             ? SpinningArrowsPhase::checking
                                                  : SpinningArrowsPhase::idle;
    return updates_page::spinningArrowsFolderLabel(phase, hasIdleTag_ ? std::optional(idleTag_) : std::nullopt);
}

} // namespace corvane
