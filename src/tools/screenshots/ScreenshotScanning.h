#pragma once

#include "tools/screenshots/ScreenshotScanStream.h"

#include "access/AuthorizedScanRoot.h"

#include <QList>
#include <QUuid>

namespace corvane {

// What finds screenshots for the Screenshots page.
class ScreenshotScanning {
public:
    virtual ~ScreenshotScanning() = default;

    // Starts a scan of the folders and returns at once; every event carries `scanID`.
    virtual ScreenshotScanStream scan(const QUuid& scanID, const QList<AuthorizedScanRoot>& roots) = 0;
};

} // namespace corvane
