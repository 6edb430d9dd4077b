#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace corvane {

class HoppingAppsIconCache;

// The uninstaller's application icons for QML, from the process's one icon cache. The
// icons are served by the image provider "hoppingappsicon" that this singleton adds to its
// engine.
class HoppingAppsIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char* kProviderName = "hoppingappsicon";

    explicit HoppingAppsIcons(HoppingAppsIconCache& cache, QObject* parent = nullptr);

    static HoppingAppsIcons* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The image source of a bundle's icon.
    static QUrl source(const QString& path);

    // The image sources of the first four bundles' icons, in order; each missing icon is
    // rendered and stored now.
    Q_INVOKABLE QList<QUrl> icons(const QList<QUrl>& bundles);
    // Renders the missing icons of the first four bundles on a worker thread; finished,
    // when given, is called on this thread once they are all stored.
    Q_INVOKABLE void preloadIcons(const QList<QUrl>& bundles, const QJSValue& finished = QJSValue());

private:
    HoppingAppsIconCache& cache_;
};

} // namespace corvane
