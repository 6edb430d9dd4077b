/*
 * Builds inventory records, single checks and preflight reports with fixed identifiers and a fixed
 * time, so that tests of cleanup plans can compare whole values and name just the fields they care
 * about.
 */
#pragma once

#include "cleanup/preflight/CleanupPreflightReport.h"
#include "storage/FileInventoryRecord.h"

#include <QDateTime>
#include <QUuid>

#include <optional>

namespace corvane::test {

// The same value on each call, so records made separately belong to one root; planScanId() does
// the same for the scan.
inline QUuid planRootId()
{
    return QUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
}
inline QUuid planScanId()
{
    return QUuid(QStringLiteral("{aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee}"));
}

// The id serves as display name and last path component too: "a" lies at "Library/Caches/a".
// Logical and allocated size are equal, and passing std::nullopt as rule gives a record that no
// rule matched.
inline FileInventoryRecord planRecord(const QString& id, const QString& category = QStringLiteral("cache"),
                                      qint64 allocatedSize = 10, const QString& risk = QStringLiteral("low"),
                                      std::optional<QString> rule = QStringLiteral("general.application-cache.v1"))
{
    FileInventoryRecord record;
    record.id = id;
    record.scanIdentifier = planScanId();
    record.displayName = id;
    record.authorizedRootIdentifier = planRootId();
    record.relativePath = QStringLiteral("Library/Caches/") + id;
    record.logicalSize = allocatedSize;
    record.allocatedSize = allocatedSize;
    record.category = category;
    record.cloudState = QStringLiteral("local");
    record.cleanupRisk = risk;
    record.recoverability = QStringLiteral("notApplicable");
    record.cleanupRuleIdentifier = std::move(rule);
    return record;
}

inline PreflightCheck passedCheck(PreflightCheckKind kind, const char* message = "Fine.")
{
    return PreflightCheck::passed(kind, QString::fromUtf8(message));
}

inline PreflightCheck failedCheck(PreflightCheckKind kind, const char* message)
{
    return PreflightCheck::failed(kind, QString::fromUtf8(message));
}

inline CleanupPreflightReport planReport(const QString& recordId, QList<PreflightCheck> checks)
{
    CleanupPreflightReport report;
    report.recordIdentifier = recordId;
    // Fixed and in UTC, so reports do not depend on the clock or the local time zone.
    report.checkedAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    report.checks = std::move(checks);
    return report;
}

} // namespace corvane::test
