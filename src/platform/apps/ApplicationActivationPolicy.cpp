/*
 * Turns two Info.plist flags into an activation policy, with LSBackgroundOnly tested first so that
 * a bundle setting both flags is prohibited.
 */
#include "platform/apps/ApplicationActivationPolicy.h"

#include "platform/apps/InfoPlist.h"

#include <QVariant>

namespace corvane {
namespace {

bool plistFlag(const QVariantMap& values, const QString& key)
{
    const QVariant value = values.value(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // Any number but zero counts as set, so 1 and -1 both do.
        return value.toDouble() != 0;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        return text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0
            || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
    }
    // A missing key gives an invalid QVariant and ends here as false, which is how a bundle with
    // neither flag comes out regular.
    default:
        return false;
    }
}

} // namespace

ApplicationActivationPolicy activationPolicyOf(const InfoPlist& info)
{
    if (plistFlag(info.values, QStringLiteral("LSBackgroundOnly")))
        return ApplicationActivationPolicy::prohibited;
    if (plistFlag(info.values, QStringLiteral("LSUIElement")))
        return ApplicationActivationPolicy::accessory;
    return ApplicationActivationPolicy::regular;
}

} // namespace corvane
