#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace corvane {

class StatusAppIconCache;

// The Status page's app icons for QML, from the process's icon cache, served by the image
// provider "statusappicon" that this singleton adds to its engine.
class StatusAppIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char* kProviderName = "statusappicon";

    explicit StatusAppIcons(StatusAppIconCache& cache, QObject* parent = nullptr);

    static StatusAppIcons* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // The icon's image source for an app id ending in ".app"; empty for any other id and for a
    // bundle without an icon this host can draw, which then shows the gear tile.
    Q_INVOKABLE QUrl source(const QString& path) const;

private:
    StatusAppIconCache& cache_;
};

} // namespace corvane
