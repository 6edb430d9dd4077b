/*
 * Decides which background item labels may be listed or removed, and supplies the helper's own
 * names. The allowed check calls the reserved check, so a label made of permitted characters is
 * still refused when it belongs to Apple or the product.
 */
#include "platform/ipc/BackgroundItemLabel.h"

#include <QChar>
#include <QList>

namespace corvane {

namespace {

// The bundle identifier without its last component, in lower case.
QString productLabelPrefix()
{
    return QStringLiteral("app.corvane.");
}

bool isAllowedLabelCharacter(char32_t scalar)
{
    if (scalar == U'.' || scalar == U'_' || scalar == U'-')
        return true;
    // Goes by Unicode category, so letters of any script pass, while spaces, slashes and control
    // characters reach the default.
    switch (QChar::category(scalar)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

} // namespace

QString maintenanceHelperLaunchLabel()
{
    return QStringLiteral("app.corvane.corvane.maintenance-helper");
}

QString maintenanceHelperUnitName()
{
    return QStringLiteral("corvane-maintenance-helper");
}

bool isAllowedLabel(const QString& label)
{
    // The limit counts bytes, not characters: 128 letters of two bytes each make 256 and are
    // refused.
    const qsizetype bytes = label.toUtf8().size();
    if (bytes < 1 || bytes > 255)
        return false;
    if (isReservedLabel(label))
        return false;
    // An unpaired surrogate reads as U+FFFD, which is no letter.
    const QList<uint> scalars = label.toUcs4();
    for (const uint scalar : scalars) {
        if (!isAllowedLabelCharacter(char32_t(scalar)))
            return false;
    }
    return true;
}

bool isReservedLabel(const QString& label)
{
    const QString lower = label.toLower();
    if (lower.startsWith(QLatin1String("com.apple.")) || lower.startsWith(productLabelPrefix()))
        return true;
    const QString unit = maintenanceHelperUnitName();
    // The dot limits the match to the unit and its suffixed names:
    // "corvane-maintenance-helper.socket" is reserved, "corvane-maintenance-helper2" is not.
    return lower == unit || lower.startsWith(unit + QLatin1Char('.'));
}

} // namespace corvane
