/*
 * Supplies the functions a support sheet works with: a copy of the installed override if one
 * exists, otherwise a set built on the spot for the given owner. The override lives in one
 * function-local static with no lock, so installing, removing and looking up must not overlap
 * across threads.
 */
#include "SupportSheetSources.h"

#include <QClipboard>
#include <QGuiApplication>

#include <optional>
#include <utility>

namespace corvane {
namespace {

std::optional<SupportSheetSources>& installedSupportSheetSources()
{
    static std::optional<SupportSheetSources> sources;
    return sources;
}

void copyToSupportClipboard(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

} // namespace

SupportSheetSources SupportSheetSources::forObject(QObject* owner)
{
    // Returned by value, so a later install or uninstall leaves sources already handed out as they
    // were.
    if (const auto& installed = installedSupportSheetSources())
        return *installed;
    return {{},
            &SupportMail::Details::current,
            SupportMail::MailRoutes::host(copyToSupportClipboard),
            timerMotionScheduler(owner)};
}

void SupportSheetSources::install(SupportSheetSources sources)
{
    installedSupportSheetSources() = std::move(sources);
}

void SupportSheetSources::uninstall()
{
    installedSupportSheetSources().reset();
}

} // namespace corvane
