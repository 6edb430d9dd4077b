#include "helper/HelperCommandError.h"

#include <utility>

namespace corvane {

HelperCommandError::HelperCommandError(Case errorCase, QString executable, std::int32_t status, QString detail)
    : case_(errorCase)
    , executable_(std::move(executable))
    , status_(status)
    , detail_(std::move(detail))
{
}

HelperCommandError HelperCommandError::timedOut(const QString& executable)
{
    return HelperCommandError(Case::timedOut, executable, 0, {});
}

HelperCommandError HelperCommandError::failed(const QString& executable, std::int32_t status, const QString& detail)
{
    return HelperCommandError(Case::failed, executable, status, detail);
}

HelperCommandError HelperCommandError::diagnosticUnavailable()
{
    return HelperCommandError(Case::diagnosticUnavailable, {}, 0, {});
}

QString HelperCommandError::description() const
{
    switch (case_) {
    case Case::timedOut:
        return executable_ + QStringLiteral(" did not finish in time, so the maintenance helper stopped it.");
    case Case::failed: {
        QString text = executable_ + QStringLiteral(" exited with status ") + QString::number(status_);
        if (!detail_.isEmpty())
            text += QStringLiteral(": ") + detail_;
        return text;
    }
    case Case::diagnosticUnavailable:
        break;
    }
    return QStringLiteral("The maintenance helper could not create a secure diagnostic file.");
}

QString helperToolName(const QString& executablePath)
{
    return executablePath.section(QLatin1Char('/'), -1);
}

} // namespace corvane
