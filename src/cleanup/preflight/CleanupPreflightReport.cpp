/*
 * Judges a preflight report by its checks and converts it to and from JSON. Reading is all or
 * nothing: a missing required key or an undecodable part yields no report instead of a partial
 * one. The optional rule fields may be absent.
 */
#include "cleanup/preflight/CleanupPreflightReport.h"

#include "platform/foundation/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace corvane {

bool CleanupPreflightReport::passed() const
{
    // The emptiness test is needed because none_of is true for an empty list, which would let a
    // report without checks pass.
    return !checks.isEmpty() && std::none_of(checks.cbegin(), checks.cend(), [](const PreflightCheck& check) {
        return check.status == PreflightCheckStatus::failed;
    });
}

// Returns a copy of the first failure in list order, or none when no check failed, which includes
// an empty report; so none here does not by itself mean passed.
std::optional<PreflightCheck> CleanupPreflightReport::firstFailedCheck() const
{
    for (const PreflightCheck& check : checks) {
        if (check.status == PreflightCheckStatus::failed)
            return check;
    }
    return std::nullopt;
}

QByteArray CleanupPreflightReport::toJson() const
{
    OrderedJsonArray checkArray;
    for (const PreflightCheck& check : checks)
        checkArray.append(check.toJson());
    OrderedJsonObject object;
    object.insert(QStringLiteral("recordIdentifier"), recordIdentifier);
    if (ruleIdentifier)
        object.insert(QStringLiteral("ruleIdentifier"), *ruleIdentifier);
    if (ruleVersion)
        object.insert(QStringLiteral("ruleVersion"), *ruleVersion);
    object.insert(QStringLiteral("checkedAt"), encodeDate(checkedAt)).insert(QStringLiteral("checks"), checkArray);
    return object.toJson();
}

std::optional<CleanupPreflightReport> CleanupPreflightReport::fromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    CleanupPreflightReport report;
    const std::optional<QString> recordIdentifier = decodeString(object.value(QStringLiteral("recordIdentifier")));
    const std::optional<QDateTime> checkedAt = decodeDate(object.value(QStringLiteral("checkedAt")));
    const QJsonValue checks = object.value(QStringLiteral("checks"));
    if (!recordIdentifier || !checkedAt || !checks.isArray())
        return std::nullopt;
    report.recordIdentifier = *recordIdentifier;
    report.checkedAt = *checkedAt;

    const QJsonValue ruleIdentifier = object.value(QStringLiteral("ruleIdentifier"));
    // Absent and null both mean no rule identifier. A value that is present but cannot be decoded
    // rejects the whole report, so damage is not mistaken for absence. The version below follows
    // the same rule.
    if (!ruleIdentifier.isUndefined() && !ruleIdentifier.isNull()) {
        report.ruleIdentifier = decodeString(ruleIdentifier);
        if (!report.ruleIdentifier)
            return std::nullopt;
    }
    const QJsonValue ruleVersion = object.value(QStringLiteral("ruleVersion"));
    if (!ruleVersion.isUndefined() && !ruleVersion.isNull()) {
        report.ruleVersion = decodeInt64(ruleVersion);
        if (!report.ruleVersion)
            return std::nullopt;
    }
    // Checks keep their array order, which firstFailedCheck depends on. An empty array is accepted
    // here and gives a report that does not pass.
    for (const QJsonValue& element : checks.toArray()) {
        const std::optional<PreflightCheck> check = PreflightCheck::fromJson(element);
        if (!check)
            return std::nullopt;
        report.checks.append(*check);
    }
    return report;
}

} // namespace corvane
