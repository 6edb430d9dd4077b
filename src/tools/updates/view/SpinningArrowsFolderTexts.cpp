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

void SpinningArrowsFolderTexts::setIdleTag(const QVariant& tag)
{
    if (tag == idleTag_)
        return;
    idleTag_ = tag;
    Q_EMIT textsChanged();
}

QString SpinningArrowsFolderTexts::label() const
{
    using updates_page::SpinningArrowsPhase;
    const SpinningArrowsPhase phase = phase_ == 2 ? SpinningArrowsPhase::upToDate
        : phase_ == 1                             ? SpinningArrowsPhase::checking
                                                  : SpinningArrowsPhase::idle;
    // QML's undefined and null arrive as invalid or null variants: no tag.
    std::optional<QString> tag;
    if (idleTag_.isValid() && !idleTag_.isNull())
        tag = idleTag_.toString();
    return updates_page::spinningArrowsFolderLabel(phase, tag);
}

} // namespace corvane
