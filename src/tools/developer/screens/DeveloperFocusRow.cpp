#include "tools/developer/screens/DeveloperFocusRow.h"

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/developercleanup/DeveloperCleanupPaths.h"

#include <QDateTime>
#include <QDir>

namespace corvane {
namespace {

// Inside `outer` or the same folder; both relative, without a trailing "/". The home itself
// ("") is inside nothing else and holds only itself: a place at the home would otherwise claim
// every folder, and a focus on the home every place.
bool isAtOrInside(const QString& inner, const QString& outer)
{
    return inner == outer || (!outer.isEmpty() && inner.startsWith(outer + QLatin1Char('/')));
}

} // namespace

std::optional<DeveloperResultRow> developerResultRow(const QString& folder, const QList<ScanFinding>& findings,
                                                     bool hasSimulators, const QString& home)
{
    const QString path = QDir::cleanPath(folder);

    // The category's rules with their minimum ages met whatever the folder's date.
    const QDateTime longAgo = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
    const QDateTime later = longAgo.addYears(100);
    if (const auto category = DeveloperCleanupPaths::classify(path, longAgo, later)) {
        const QString rule = ruleIdentifier(*category);
        for (const ScanFinding& finding : findings) {
            if (finding.ruleIdentifier == rule)
                return DeveloperResultRow{DeveloperResultRow::Kind::finding, rule};
        }
    }

    const QString homePath = QDir::cleanPath(home);
    if (path == homePath || path.startsWith(homePath + QLatin1Char('/'))) {
        const QString relative = path == homePath ? QString() : path.mid(homePath.size() + 1);
        const ScanFinding* best = nullptr;
        qint64 bestBytes = 0;
        for (const ScanFinding& finding : findings) {
            qint64 bytes = 0;
            for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
                const QString prefix = QDir::cleanPath(place.relativePathPrefix);
                if (isAtOrInside(prefix, relative) || isAtOrInside(relative, prefix))
                    bytes = saturatingAdd(bytes, place.bytes);
            }
            if (bytes >= 1 && bytes > bestBytes) {
                best = &finding;
                bestBytes = bytes;
            }
        }
        if (best)
            return DeveloperResultRow{DeveloperResultRow::Kind::finding, best->ruleIdentifier};
    }

    if (hasSimulators && path.split(QLatin1Char('/'), Qt::SkipEmptyParts).contains(QStringLiteral("CoreSimulator")))
        return DeveloperResultRow{DeveloperResultRow::Kind::simulators, {}};
    return std::nullopt;
}

} // namespace corvane
