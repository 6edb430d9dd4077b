#pragma once

#include <QString>

namespace corvane {

// What a results page's remove button reads from the moment a removal is confirmed.
QString removingButtonTitle();
// The footer's line while a removal runs: its progress line once there is one, else "Removing
// the ticked <things>… The results follow once they are gone.", so the page never asks the user
// to choose while it removes.
QString removingTickedLine(const QString& things, const QString& progressLine = {});

} // namespace corvane
