/*
 * Holds one optional, process-wide set of sources that forObject() prefers over fresh defaults.
 */
#include "ui/quick/FuzzlePickerSources.h"

#include <utility>

namespace corvane {
namespace {

std::optional<FuzzlePickerSources>& installedFuzzlePickerSources()
{
    static std::optional<FuzzlePickerSources> sources;
    return sources;
}

} // namespace

FuzzlePickerSources FuzzlePickerSources::forObject(QObject* owner)
{
    // Returns a copy, so the installed set stays in place for the next object. A later install()
    // or uninstall() affects only calls made after it.
    if (const auto& installed = installedFuzzlePickerSources())
        return *installed;
    return {timerMotionScheduler(owner), systemUniformRandom()};
}

void FuzzlePickerSources::install(FuzzlePickerSources sources)
{
    installedFuzzlePickerSources() = std::move(sources);
}

void FuzzlePickerSources::uninstall()
{
    installedFuzzlePickerSources().reset();
}

} // namespace corvane
