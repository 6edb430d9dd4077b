#include "cleanup/plan/CleanupPlanRowData.h"

#include "cleanup/plan/CleanupPlanItem.h"
#include "platform/foundation/ByteCountFormatter.h"

#include <QVariantList>

namespace corvane {
namespace {

QString safetyName(CleanupPlanSafetyState::Case kind)
{
    switch (kind) {
    case CleanupPlanSafetyState::Case::checking:
        return QStringLiteral("checking");
    case CleanupPlanSafetyState::Case::passed:
        return QStringLiteral("passed");
    case CleanupPlanSafetyState::Case::blocked:
        return QStringLiteral("blocked");
    case CleanupPlanSafetyState::Case::unavailable:
        return QStringLiteral("unavailable");
    }
    return {};
}

} // namespace

QVariantMap cleanupPlanRowData(const CleanupPlanItem& item)
{
    QVariantList checks;
    const CleanupPreflightReport* report = item.safety.report();
    if (report) {
        for (const PreflightCheck& check : report->checks) {
            checks.append(QVariantMap{
                {QStringLiteral("kind"), toString(check.kind)},
                {QStringLiteral("title"), title(check.kind)},
                {QStringLiteral("passed"), check.status == PreflightCheckStatus::passed},
                {QStringLiteral("message"), check.message},
            });
        }
    }
    return {
        {QStringLiteral("id"), item.record.id},
        {QStringLiteral("displayName"), item.record.displayName},
        {QStringLiteral("relativePath"), item.record.relativePath},
        {QStringLiteral("cleanupRisk"), item.record.cleanupRisk},
        {QStringLiteral("sizeText"), formatByteCount(item.record.allocatedSize)},
        {QStringLiteral("safety"), safetyName(item.safety.kind())},
        {QStringLiteral("summary"), item.safety.displayText()},
        {QStringLiteral("hasReport"), report != nullptr},
        {QStringLiteral("checks"), checks},
    };
}

} // namespace corvane
