#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// Why a removal of background items stopped; the sentence reaches the application as the reply.
class LegacyBackgroundItemRemovalError final : public AppError {
public:
    enum class Case {
        itemNotFound,
        ambiguousItem,
        itemChanged,
        removalFailed,
        unsafePath,
        invalidRequest,
        userUnavailable,
        archiveUnavailable,
        // No administrator approved removing items that start for every user.
        authorizationDenied,
    };

    static LegacyBackgroundItemRemovalError itemNotFound(const QString& label);
    static LegacyBackgroundItemRemovalError ambiguousItem(const QString& label);
    static LegacyBackgroundItemRemovalError itemChanged(const QString& label);
    static LegacyBackgroundItemRemovalError removalFailed(const QString& label, const QString& reason);
    static LegacyBackgroundItemRemovalError unsafePath(const QString& path);
    static LegacyBackgroundItemRemovalError invalidRequest();
    static LegacyBackgroundItemRemovalError userUnavailable();
    static LegacyBackgroundItemRemovalError archiveUnavailable();
    static LegacyBackgroundItemRemovalError authorizationDenied();

    Case errorCase() const { return case_; }

    QString description() const override;

private:
    LegacyBackgroundItemRemovalError(Case errorCase, QString subject, QString reason);

    Case case_;
    // The label, or the path for unsafePath.
    QString subject_;
    QString reason_;
};

} // namespace corvane
