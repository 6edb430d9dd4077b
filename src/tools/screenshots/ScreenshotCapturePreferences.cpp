/*
 * Reads the screenshot settings from a property list under the home folder and turns them into a
 * capture folder and a name prefix. A file that cannot be read, is too large or does not parse to
 * a map gives an empty map, so it ends in the same defaults as a file without the two keys.
 * Nothing is cached: each call reads the file again.
 */
#include "tools/screenshots/ScreenshotCapturePreferences.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/PropertyList.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/RegularFileReading.h"

#include <QDir>
#include <QVariantMap>

#include <string>

namespace corvane {

namespace {

// The settings file is a few hundred bytes; anything this large is not one.
constexpr std::size_t capturePreferencesByteLimit = 1024 * 1024;

QVariantMap screenCaptureSettings(const QString& homePath)
{
    const QString path = homePath + QStringLiteral("/Library/Preferences/com.apple.screencapture.plist");
    std::string bytes;
    // Asking for one byte past the limit tells a file of exactly 1,048,576 bytes, which is
    // accepted, from a larger one, which yields 1,048,577 and is refused without being read whole.
    if (readRegularFileStart(pathBytes(path).constData(), capturePreferencesByteLimit + 1, &bytes) != 0
        || bytes.size() > capturePreferencesByteLimit)
        return {};
    const std::optional<QVariant> root = parsePropertyList(QByteArray::fromStdString(bytes));
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return {};
    return root->toMap();
}

// A missing key gives an invalid variant, so it fails the type test just as a number or a list
// does.
std::optional<QString> screenCaptureText(const QVariantMap& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

bool isScreenCaptureFolder(const QString& path)
{
    ItemAttributes attributes;
    return readItemAttributes(pathBytes(path).constData(), &attributes) == 0 && attributes.kind == ItemKind::directory;
}

QString screenCaptureLocationPath(const std::optional<QString>& setting, const QString& homePath)
{
    if (!setting || setting->isEmpty()) {
        const QString screenshots = homePath + QStringLiteral("/Pictures/Screenshots");
        return isScreenCaptureFolder(screenshots) ? screenshots : homePath + QStringLiteral("/Desktop");
    }
    // With home "/Users/x", "~/Shots" drops only the tilde and becomes "/Users/x/Shots".
    // "~other/Shots" matches neither form and is treated as a relative path.
    QString path = *setting;
    if (path == QLatin1String("~"))
        path = homePath;
    else if (path.startsWith(QLatin1String("~/")))
        path = homePath + path.mid(1);
    return QDir::current().absoluteFilePath(path);
}

} // namespace

ScreenshotCapturePreferences ScreenshotCapturePreferences::current(const QUrl& homeDirectory)
{
    const QString homePath = standardizedPath(homeDirectory);
    // Without a home folder there is no settings file to read, and never one at the root.
    const QVariantMap settings = QDir::isAbsolutePath(homePath) ? screenCaptureSettings(homePath) : QVariantMap();
    const std::optional<QString> name = screenCaptureText(settings, QStringLiteral("name"));
    const QString prefix = name ? name->trimmed() : QString();

    ScreenshotCapturePreferences preferences;
    QString folder =
        standardizedPath(screenCaptureLocationPath(screenCaptureText(settings, QStringLiteral("location")), homePath));
    // Added only when absent, so a location of "/" does not become "//".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    preferences.location = QUrl::fromLocalFile(folder);
    preferences.namePrefix = prefix.isEmpty() ? QStringLiteral("Screenshot") : prefix;
    return preferences;
}

} // namespace corvane
