/*
 * Filters a finished scan's findings after a clean. Both public overloads hand withoutParts a test
 * that says whether a part's place is gone, and it rebuilds the findings with that test. The
 * overloads differ in how they match: one looks up relative places in a set, the other asks
 * RemovedPaths about full paths. With nothing removed, either one returns the result as it came.
 */
#include "tools/smartscan/RemovedParts.h"

#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/scanning/ScanFinding.h"

#include <QLatin1Char>
#include <QList>

#include <algorithm>
#include <functional>

namespace corvane {

namespace {

bool isRemoved(const QString& prefix, const QSet<QString>& removedPrefixes)
{
    // Cuts the prefix back one whole component at a time: "a/b/c" is looked up as "a/b/c", "a/b"
    // and "a". A removed "a/b" therefore never matches "a/bc", and an empty prefix matches
    // nothing.
    for (qsizetype end = prefix.size(); end > 0; end = prefix.lastIndexOf(QLatin1Char('/'), end - 1)) {
        if (removedPrefixes.contains(prefix.left(end)))
            return true;
    }
    return false;
}

ScanResult withoutParts(const ScanResult& result, const std::function<bool(const QString&)>& isGone,
                        QSet<QString>* goneParts)
{
    ScanResult kept;
    kept.completedAt = result.completedAt;
    for (const ScanFinding& finding : result.findings) {
        if (finding.breakdowns.isEmpty()) {
            kept.findings.append(finding);
            continue;
        }
        ScanFinding left = finding;
        left.breakdowns.clear();
        for (const DeveloperCleanupBreakdown& part : finding.breakdowns) {
            if (!isGone(part.relativePathPrefix)) {
                left.breakdowns.append(part);
                continue;
            }
            if (goneParts)
                goneParts->insert(part.id);
            // Held at zero, so parts that add up to more than their finding's own total cannot
            // turn it negative.
            left.bytes = std::max<qint64>(0, left.bytes - part.bytes);
            left.itemCount = std::max<qint64>(0, left.itemCount - part.itemCount);
        }
        if (left.breakdowns.size() == finding.breakdowns.size())
            kept.findings.append(finding);
        else if (!left.breakdowns.isEmpty())
            kept.findings.append(left);
    }
    return kept;
}

} // namespace

ScanResult withoutRemovedParts(const ScanResult& result, const QSet<QString>& removedPrefixes)
{
    if (removedPrefixes.isEmpty())
        return result;
    return withoutParts(
        result, [&](const QString& prefix) { return isRemoved(prefix, removedPrefixes); }, nullptr);
}

ScanResult withoutRemovedParts(const ScanResult& result, const QString& root, const RemovedPaths& removed,
                               QSet<QString>* goneParts)
{
    if (removed.isEmpty())
        return result;
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // A part with an empty prefix always stays, since its path would be the scan root itself.
    return withoutParts(
        result, [&](const QString& prefix) { return !prefix.isEmpty() && removed.covers(base + prefix); }, goneParts);
}

} // namespace corvane
