#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace corvane {

class AppIconCache;
class LocalApplicationIdentityStore;

// Installed applications' icons and names for QML. Icons are served by the image provider
// "lfappicon" that this singleton adds to its engine.
class LFAppIdentity : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char* kProviderName = "lfappicon";

    LFAppIdentity(AppIconCache& iconCache, LocalApplicationIdentityStore& store, QObject* parent = nullptr);

    static LFAppIdentity* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Whether the URL names a local file or folder that exists.
    Q_INVOKABLE bool bundleExists(const QUrl& applicationUrl) const;
    // The image source of a bundle's icon, through the shared icon cache; empty when the bundle
    // has no icon to draw.
    Q_INVOKABLE QUrl bundleIconSource(const QUrl& applicationUrl) const;
    // The image source of an installed application's icon; empty when it is not installed or
    // has no icon to draw.
    Q_INVOKABLE QUrl identityIconSource(const QString& bundleIdentifier) const;
    // The installed application's bundle file name; empty when it is not installed.
    Q_INVOKABLE QString displayName(const QString& bundleIdentifier) const;
    // A name as the views show it: without a ".app" ending.
    Q_INVOKABLE QString nameForDisplay(const QString& name) const;

private:
    AppIconCache& iconCache_;
    LocalApplicationIdentityStore& store_;
};

} // namespace corvane
