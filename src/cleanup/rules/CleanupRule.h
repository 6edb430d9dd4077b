#pragma once

#include "cleanup/rules/CleanupPathPattern.h"
#include "cleanup/rules/CleanupRecoverability.h"
#include "cleanup/rules/CleanupRuleOrigin.h"
#include "cleanup/rules/SupportedSystemRange.h"
#include "storage/CleanupRisk.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// For one kind of regenerable or reviewable data: where it may lie, where it must never be
// taken from, what an item must satisfy before removal, how it is got back, and what the
// user is told. Rules are built once and never changed.
struct CleanupRule {
    QString ruleIdentifier; // e.g. "developer.xcode.derived-data.v1"; case-sensitive
    qint64 version = 1;
    SupportedSystemRange supportedSystemVersions;
    QStringList ownerBundleIdentifiers;
    QList<CleanupPathPattern> allowedRootPatterns; // one must occur in the absolute path
    QList<CleanupPathPattern> allowedRelativePatterns; // when any: one must occur below the folder
    QList<CleanupPathPattern> disallowedPatterns; // none may occur in the absolute path
    QStringList expectedContentTypes; // uniform type identifiers
    std::optional<QStringList> allowedFileExtensions; // lower case, without the dot
    std::optional<qint64> minimumAgeDays;
    QStringList processConflictBundleIdentifiers;
    CleanupRecoverability recoverability = CleanupRecoverability::recoveryVault;
    CleanupRisk risk = CleanupRisk::low;
    QString explanation;
    QString possibleEffect;
    CleanupRuleOrigin origin;

    bool operator==(const CleanupRule&) const = default;

    // Throws the first CleanupRuleValidationError that applies. Remote rules never pass
    // unless `allowingRemoteRules`, and even then only signed and unexpired.
    void validate(const QDateTime& now, bool allowingRemoteRules) const;

    // Keys in field order; "allowedFileExtensions" and "minimumAgeDays" left out when absent.
    QByteArray toJson() const;
    // Throws CleanupRuleCodingError.
    static CleanupRule fromJson(const QByteArray& json);
};

// Validates each rule in order, then that no identifier (exact text) repeats; the first
// failure is thrown, so later rules are never reached.
void validateCleanupRules(const QList<CleanupRule>& rules, const QDateTime& now, bool allowingRemoteRules);

} // namespace corvane
