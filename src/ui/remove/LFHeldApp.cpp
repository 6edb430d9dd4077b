/*
 * Decides which running instances of an app should be asked to quit, which bundle gives its icon,
 * and which note explains why it starts unticked. Instances come from the runningApplications
 * function on each call, so results can differ from one call to the next; without that function
 * there are no instances and no icon. The notes come from a fixed table matched against the bundle
 * identifier.
 */
#include "ui/remove/LFHeldApp.h"

#include "platform/foundation/AppPaths.h"

#include <array>
#include <initializer_list>

namespace corvane {
namespace {

struct NoteGroup {
    std::initializer_list<const char*> entries;
    const char* note;
};

// Searched in order. An entry ending in a full stop stands for every identifier it begins;
// any other stands for itself and the identifiers below it ("<entry>.…").
const std::array<NoteGroup, 4> kNoteGroups = {{
    {{"com.apple.Terminal", "com.googlecode.iterm2", "dev.warp.", "com.mitchellh.ghostty", "net.kovidgoyal.kitty",
      "org.alacritty", "io.alacritty"},
     "May be running something, so not ticked for you"},
    {{"com.apple.dt.Xcode", "com.microsoft.VSCode", "com.todesktop.230313mzl4w4u92", "com.exafunction.windsurf",
      "com.google.android.studio", "com.jetbrains.", "dev.zed.", "com.sublimetext.", "com.google.antigravity"},
     "May be building or running agents, so not ticked for you"},
    {{"dev.kdrag0n.MacVirt", "com.docker.", "com.parallels.", "com.utmapp.", "com.vmware."},
     "Runs other systems, so not ticked for you"},
    {{"com.anthropic.claudefordesktop", "com.openai.codex", "com.openai.chat"},
     "May be running agents, so not ticked for you"},
}};

// Entry "a.b" matches "a.b" and "a.b.c" but not "a.bc"; entry "a.b." matches "a.b.c" but not "a.b"
// itself.
bool entryMatches(const QString& entry, const QString& identifier)
{
    if (entry.endsWith(QLatin1Char('.')))
        return identifier.startsWith(entry);
    return identifier == entry || identifier.startsWith(entry + QLatin1Char('.'));
}

} // namespace

std::optional<QString> LFHeldApp::untickedNote(const QString& bundleIdentifier)
{
    // The first match wins, so an identifier fitting two groups gets the earlier group's note.
    for (const NoteGroup& group : kNoteGroups) {
        for (const char* entry : group.entries) {
            if (entryMatches(QString::fromLatin1(entry), bundleIdentifier))
                return QString::fromLatin1(group.note);
        }
    }
    return std::nullopt;
}

RunningApplicationInstances LFHeldApp::liveApplications() const
{
    return liveApplications(AppPaths::bundleIdentifier());
}

RunningApplicationInstances LFHeldApp::liveApplications(const std::optional<QString>& ownBundleIdentifier) const
{
    RunningApplicationInstances live;
    if (!runningApplications)
        return live;
    for (const RunningApplicationInstancePtr& instance : runningApplications()) {
        // Null entries are skipped here, so callers can use every returned instance without a
        // check.
        if (!instance || instance->isTerminated())
            continue;
        if (instance->bundleIdentifier() == ownBundleIdentifier)
            continue;
        if (instance->activationPolicy() == RunningApplicationInstance::ActivationPolicy::prohibited)
            continue;
        live.append(instance);
    }
    return live;
}

QUrl LFHeldApp::iconBundleUrl() const
{
    if (!runningApplications)
        return {};
    // Fetched once, so the search and the fallback below work on the same list. It is unfiltered:
    // an app with just background instances can still get an icon.
    const RunningApplicationInstances instances = runningApplications();
    RunningApplicationInstancePtr chosen;
    for (const RunningApplicationInstancePtr& instance : instances) {
        if (instance && instance->activationPolicy() == RunningApplicationInstance::ActivationPolicy::regular) {
            chosen = instance;
            break;
        }
    }
    if (!chosen && !instances.isEmpty())
        chosen = instances.first();
    // The fallback may itself be a null entry, hence the second check of chosen.
    if (!chosen || !chosen->bundlePath())
        return {};
    return QUrl::fromLocalFile(*chosen->bundlePath());
}

} // namespace corvane
