#pragma once

#include "ActionTimer.h"

namespace corvane::bench {

// Each builds one tool's view model (and the page model over it) on a large synthetic result and
// times every action of its page whose work grows with the result.
void benchDuplicates(ActionTimer& timer);
void benchPhotos(ActionTimer& timer);
void benchJunk(ActionTimer& timer);
void benchScreenshots(ActionTimer& timer);
void benchLargeFiles(ActionTimer& timer);
void benchLeftovers(ActionTimer& timer);
void benchSmartScan(ActionTimer& timer);
void benchSpaceMap(ActionTimer& timer);
void benchDeveloper(ActionTimer& timer);
void benchInstallers(ActionTimer& timer);
void benchAIClutter(ActionTimer& timer);

} // namespace corvane::bench
