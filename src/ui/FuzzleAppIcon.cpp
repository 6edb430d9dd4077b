#include "ui/FuzzleAppIcon.h"

#include "platform/foundation/UserDefaults.h"
#include "ui/AppIconChoice.h"

#include <QGuiApplication>
#include <QIcon>

namespace corvane::FuzzleAppIcon {

bool isSettingKey(const QString& key)
{
    return key == matchFuzzleKey() || key == lookKey() || key == fuzzleStyleKey();
}

QString bundleIconPath()
{
    return QStringLiteral(":/corvane/AppIcon.png");
}

void apply()
{
    apply(AppIconTargets::standard());
}

void apply(const AppIconTargets& targets)
{
    if (!targets.defaults->boolValue(matchFuzzleKey()).value_or(false)) {
        AppIconChoices::install(AppIconChoices::stored(*targets.defaults), targets);
        return;
    }
    QGuiApplication::setWindowIcon(QIcon(bundleIconPath()));
}

} // namespace corvane::FuzzleAppIcon
