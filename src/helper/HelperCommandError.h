#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

#include <cstdint>

namespace corvane {

// Why a tool the helper ran did not do its work; the sentence reaches the application as the reply.
class HelperCommandError final : public AppError {
public:
    enum class Case { timedOut, failed, diagnosticUnavailable };

    // `executable` is the tool's name, the last component of its path.
    static HelperCommandError timedOut(const QString& executable);
    static HelperCommandError failed(const QString& executable, std::int32_t status, const QString& detail);
    static HelperCommandError diagnosticUnavailable();

    Case errorCase() const { return case_; }
    QString executable() const { return executable_; }
    std::int32_t status() const { return status_; }
    QString detail() const { return detail_; }

    QString description() const override;

private:
    HelperCommandError(Case errorCase, QString executable, std::int32_t status, QString detail);

    Case case_;
    QString executable_;
    std::int32_t status_;
    QString detail_;
};

// The name a tool's messages go by: the last component of its path.
QString helperToolName(const QString& executablePath);

} // namespace corvane
