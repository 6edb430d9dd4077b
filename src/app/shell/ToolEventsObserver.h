#pragma once

#include "app/shell/ToolValues.h"

#include <QObject>

#include <functional>

namespace corvane {

class LFSoundPlayer;
class SidebarFuzzleSignal;
class ToolModels;
struct CleanupReport;

// Turns the tools' changes into the interface sounds, the mascot's cheer, the cleanup reports
// and the menu bar's activity syncs. It changes no tool and starts no work; what was there when
// it was made sets nothing off. GUI thread.
class ToolEventsObserver : public QObject {
    Q_OBJECT

public:
    using SyncMenuBarActivity = std::function<void()>;
    using PresentCleanup = std::function<void(const CleanupReport&)>;

    // `tools`, `cheer` and a given `player` must outlive the observer; a null player plays nothing.
    ToolEventsObserver(const ToolModels& tools, LFSoundPlayer* player, SidebarFuzzleSignal& cheer,
                       SyncMenuBarActivity syncMenuBarActivity, PresentCleanup presentCleanup,
                       QObject* parent = nullptr);

private:
    void toolsChanged();

    const ToolModels& tools_;
    LFSoundPlayer* player_;
    SidebarFuzzleSignal& cheer_;
    SyncMenuBarActivity syncMenuBarActivity_;
    PresentCleanup presentCleanup_;
    ToolValues last_;
};

} // namespace corvane
