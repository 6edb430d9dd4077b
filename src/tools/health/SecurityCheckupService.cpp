/*
 * Collects six readings in one blocking pass. Four come from system tools, run one after another
 * and judged from their text; the other two are judged from the XProtect bundle and the update
 * list. A tool that cannot be run yields the empty text, which the judging step turns into an
 * unreadable reading, so the remaining readings still arrive.
 */
#include "tools/health/SecurityCheckupService.h"

#include "platform/process/CombinedOutputRun.h"
#include "tools/health/MacOSUpdateReading.h"
#include "tools/health/SecurityToolReading.h"
#include "tools/health/XProtectFreshness.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <utility>

namespace corvane {

namespace {

// Together with the second allowed for the output to end, four tools can take 4 × (8 + 1) = 36
// seconds.
constexpr double securityToolTimeLimitSeconds = 8;
constexpr double securityToolOutputEndSeconds = 1;
constexpr qsizetype securityToolKeptBytes = 1'048'576;

// stat follows links, so a link to an executable file passes. The regular-file test is needed
// because a directory can carry the execute permission too.
bool isExecutableSecurityTool(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status {};
    return ::stat(encoded.constData(), &status) == 0 && S_ISREG(status.st_mode)
        && ::access(encoded.constData(), X_OK) == 0;
}

} // namespace

SecurityCheckupService::SecurityCheckupService(SystemLocations locations, OperatingSystemVersion systemVersion)
    : locations_(std::move(locations))
    , systemVersion_(systemVersion)
{
}

QList<SecurityCheck> SecurityCheckupService::run(const QDateTime& now) const
{
    // Read before the tools run, so that the bundle is seen close to `now` and not after their
    // possible 36 seconds.
    const XProtectBundle xprotect = readXProtectBundle(locations_);
    QList<SecurityCheck> checks;
    for (const SecurityTool& tool : securityTools()) {
        const QString output = runTool(locations_.path(tool.path), tool.arguments, securityToolTimeLimitSeconds);
        checks.append(readSecurityToolOutput(tool.kind, output));
    }
    checks.append(judgeXProtect(xprotect, now));
    checks.append(judgeMacOSUpdates(readRecommendedUpdateNames(locations_), systemVersion_));
    return checks;
}

QString SecurityCheckupService::runTool(const QString& path, const QStringList& arguments, double timeoutSeconds)
{
    if (!isExecutableSecurityTool(path))
        return {};
    try {
        // Only the C locale's wording is recognised; nothing else of this process's environment is passed on.
        const QByteArray output =
            runWithCombinedOutput(path, arguments, QStringList{QStringLiteral("LANG=C")},
                                  {timeoutSeconds, securityToolOutputEndSeconds, securityToolKeptBytes});
        return QString::fromUtf8(output);
    } catch (const std::exception&) {
        // A tool that cannot be read is an unreadable setting, never a failed checkup.
        return {};
    }
}

} // namespace corvane
