#pragma once

#include "access/AuthorizedScanRoot.h"
#include "cleanup/preflight/PreflightCheck.h"
#include "cleanup/rules/CleanupRule.h"
#include "platform/fs/ItemAttributes.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane {

struct FileInventoryRecord;

// Checks 2 to 16 of one preflight run, after the rule was found, in their fixed order; the
// first failure ends the run. Working values (the resolved folder, the item's path, its
// attributes, the running applications) are made once and shared by later checks.
class PreflightCheckRun {
public:
    struct Sources {
        qint64 operatingSystemMajorVersion = 0;
        std::function<ResolvedScanRoot(const AuthorizedScanRoot&)> resolveRoot; // throws AppError
        std::function<std::optional<QSet<QString>>()> runningBundleIdentifiers; // none: cannot tell
    };

    PreflightCheckRun(const FileInventoryRecord& record, const AuthorizedScanRoot& root, const CleanupRule& rule,
                      QDateTime checkedAt, Sources sources);

    // Begins with the passing rule check; ends with all sixteen passed or at the first failure.
    QList<PreflightCheck> run();

    // The folder as resolved by the authorization check, for giving back its access.
    const std::optional<ResolvedScanRoot>& resolvedRoot() const { return resolvedRoot_; }

private:
    PreflightCheck checkRule() const;
    PreflightCheck checkSupportedSystem() const;
    PreflightCheck checkRisk() const;
    PreflightCheck checkRecoverability() const;
    PreflightCheck checkAuthorization();
    PreflightCheck checkBoundary();
    PreflightCheck checkSymbolicLinks() const;
    PreflightCheck checkAllowedPath() const;
    PreflightCheck checkAvailability();
    PreflightCheck checkProcessConflict() const;
    PreflightCheck checkIdentity() const;
    PreflightCheck checkSize() const;
    PreflightCheck checkModification() const;
    PreflightCheck checkContentType() const;
    PreflightCheck checkFileExtension() const;
    PreflightCheck checkMinimumAge() const;

    const FileInventoryRecord& record_;
    const AuthorizedScanRoot& root_;
    const CleanupRule& rule_;
    QDateTime checkedAt_;
    Sources sources_;

    std::optional<ResolvedScanRoot> resolvedRoot_;
    QStringList relativeComponents_;
    QString itemPath_; // standardised
    ItemAttributes attributes_;
};

} // namespace corvane
