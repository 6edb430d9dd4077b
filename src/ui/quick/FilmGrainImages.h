#pragma once

#include <QObject>
#include <QQuickImageProvider>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace corvane {

// Serves the film grain images under "image://filmgrain/<kind>"; an unknown kind, or an
// image that could not be made, comes back null and the grain draws nothing.
class FilmGrainImageProvider : public QQuickImageProvider {
public:
    FilmGrainImageProvider();

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

// Where QML finds the grain images; made once per engine, it installs the image provider there.
class FilmGrainImages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr const char* providerId = "filmgrain";

    static FilmGrainImages* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    Q_INVOKABLE QUrl url(const QString& kind) const;

private:
    // Made only through create, which QML prefers to a constructor it could call itself.
    FilmGrainImages() = default;
};

} // namespace corvane
