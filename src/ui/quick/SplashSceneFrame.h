/*
 * Exposes one computed splash frame to QML as separate properties. The setters take in motion
 * preference, start flag, elapsed seconds and size; each real change rebuilds the frame and emits
 * frameChanged, the one signal shared by all properties that can change. The getters only read
 * stored results, so reading many of them in one binding pass costs no recomputing.
 */
#pragma once

#include "ui/SplashScene.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The launch splash's scene for QML: fed the seconds its clock has run and the size it is
// given, it hands out every value the layers draw from.
class SplashSceneFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY frameChanged)
    Q_PROPERTY(bool started READ started WRITE setStarted NOTIFY frameChanged)
    Q_PROPERTY(qreal elapsed READ elapsed WRITE setElapsed NOTIFY frameChanged)
    Q_PROPERTY(qreal sceneWidth READ sceneWidth WRITE setSceneWidth NOTIFY frameChanged)
    Q_PROPERTY(qreal sceneHeight READ sceneHeight WRITE setSceneHeight NOTIFY frameChanged)

    Q_PROPERTY(qreal time READ time NOTIFY frameChanged)
    Q_PROPERTY(qreal tileSize READ tileSize CONSTANT)
    Q_PROPERTY(qreal k READ k CONSTANT)
    Q_PROPERTY(qreal tileScale READ tileScale NOTIFY frameChanged)
    Q_PROPERTY(qreal tileShadowOpacity READ tileShadowOpacity NOTIFY frameChanged)
    Q_PROPERTY(qreal cover READ cover NOTIFY frameChanged)
    Q_PROPERTY(qreal folderScale READ folderScale NOTIFY frameChanged)
    Q_PROPERTY(qreal folderDrop READ folderDrop NOTIFY frameChanged)
    Q_PROPERTY(qreal starScale READ starScale NOTIFY frameChanged)
    Q_PROPERTY(qreal starAngle READ starAngle NOTIFY frameChanged)
    Q_PROPERTY(qreal wordmark READ wordmark NOTIFY frameChanged)
    Q_PROPERTY(qreal tagline READ tagline NOTIFY frameChanged)
    Q_PROPERTY(qreal wordmarkRise READ wordmarkRise NOTIFY frameChanged)
    Q_PROPERTY(qreal taglineRise READ taglineRise NOTIFY frameChanged)

public:
    // Computes a first frame, so the getters have values before QML sets anything.
    explicit SplashSceneFrame(QObject* parent = nullptr);

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool reduceMotion);
    bool started() const { return started_; }
    void setStarted(bool started);
    qreal elapsed() const { return elapsed_; }
    void setElapsed(qreal elapsed);
    qreal sceneWidth() const { return size_.width(); }
    // Width and height arrive separately, so a resize in both directions rebuilds the frame twice,
    // the first time with the old height or width still in place.
    void setSceneWidth(qreal width);
    qreal sceneHeight() const { return size_.height(); }
    void setSceneHeight(qreal height);

    qreal time() const { return scene_.time; }
    // This and k are CONSTANT properties: the class writes nothing in scene_ but its time. Code
    // that changes either later would leave bindings stale.
    qreal tileSize() const { return scene_.tileSize; }
    qreal k() const { return scene_.k; }
    qreal tileScale() const { return frame_.tileScale; }
    qreal tileShadowOpacity() const { return frame_.tileShadowOpacity; }
    qreal cover() const { return frame_.cover; }
    qreal folderScale() const { return frame_.folderScale; }
    qreal folderDrop() const { return frame_.folderDrop; }
    qreal starScale() const { return frame_.star.scale; }
    qreal starAngle() const { return frame_.star.angle; }
    qreal wordmark() const { return frame_.wordmark; }
    qreal tagline() const { return frame_.tagline; }
    qreal wordmarkRise() const { return frame_.wordmarkRise; }
    qreal taglineRise() const { return frame_.taglineRise; }

Q_SIGNALS:
    void frameChanged();

private:
    // Private and defined in the .cpp file, where all its callers are.
    template <typename T>
    void change(T& field, const T& value);
    void recompute();

    bool reduceMotion_ = false;
    bool started_ = false;
    qreal elapsed_ = 0;
    // Starts as Qt's invalid size, -1 by -1, until QML sets both sides. QSizeF compares fuzzily,
    // so a change within rounding error is ignored.
    QSizeF size_;
    SplashScene scene_;
    // Derived from the fields above; recompute() is its one writer.
    SplashFrame frame_;
};

} // namespace corvane
