/*
 * Turns compile-time macros into an ordinary settings value, with a fallback for each string macro
 * the build leaves undefined.
 */
#include "settings/support/SupportBuildSettings.h"

#ifndef CORVANE_SUPPORT_VERSION
#define CORVANE_SUPPORT_VERSION ""
#endif
#ifndef CORVANE_SUPPORT_BUILD
#define CORVANE_SUPPORT_BUILD ""
#endif
#ifndef CORVANE_SUPPORT_ADDRESS
#define CORVANE_SUPPORT_ADDRESS "support@corvane.invalid"
#endif
#ifndef CORVANE_REPORT_HOST
#define CORVANE_REPORT_HOST "reports.corvane.invalid"
#endif

namespace corvane {

SupportBuildSettings SupportBuildSettings::fromBuild()
{
    // The initialisers are positional and must follow the field order. The authority file is
    // pasted in as source text, so it has to contain a C++ string literal, not bare PEM.
    return {
        QStringLiteral(CORVANE_SUPPORT_VERSION),
        QStringLiteral(CORVANE_SUPPORT_BUILD),
        QStringLiteral(CORVANE_SUPPORT_ADDRESS),
        QStringLiteral(CORVANE_REPORT_HOST),
#ifdef CORVANE_REPORT_AUTHORITY_FILE
        QByteArray(
#include CORVANE_REPORT_AUTHORITY_FILE
            ),
#else
        QByteArray(),
#endif
    };
}

} // namespace corvane
