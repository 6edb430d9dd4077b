#include "ui/FuzzleAppIcon.h"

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
    QGuiApplication::setWindowIcon(QIcon(bundleIconPath()));
}

} // namespace corvane::FuzzleAppIcon
