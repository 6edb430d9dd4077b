#pragma once

#include "platform/foundation/SystemLocations.h"
#include "platform/system/OperatingSystemVersion.h"
#include "tools/health/SecurityCheck.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace corvane {

// Reads six protections of the Mac without administrator rights. Keeps nothing between runs and
// writes nothing anywhere.
class SecurityCheckupService {
public:
    // The tools and lists are looked for under `locations`; `systemVersion` is what an up-to-date
    // system reports itself as.
    explicit SecurityCheckupService(SystemLocations locations = SystemLocations::production(),
                                    OperatingSystemVersion systemVersion = hostOperatingSystemVersion());

    // The six readings in kind order; one that fails is unreadable, never the run. Runs the four
    // tools one after another, so it can block for about 36 seconds: never call it on the GUI
    // thread. `now` is the moment the run starts.
    QList<SecurityCheck> run(const QDateTime& now) const;

    // What the tool printed, standard output and error together, decoded as UTF-8 with invalid
    // sequences replaced; whatever its exit status. The empty text when no executable file is at
    // the path (nothing is started then), the tool cannot be started, runs past `timeoutSeconds`
    // (it is then ended) or its output has not ended a second after it exited.
    static QString runTool(const QString& path, const QStringList& arguments, double timeoutSeconds);

private:
    SystemLocations locations_;
    OperatingSystemVersion systemVersion_;
};

} // namespace corvane
