#pragma once

#include "ui/Fuzzle.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace corvane {

class FuzzleSpotlightState;

// The mascot style picker's state for QML. The view hands it the owner's style and size as they
// are now, the strip's geometry and its drags; it answers with the cheer, the bump count, the
// stage scale, where the strip goes and which ends fade.
class FuzzleSpotlightModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(corvane::FuzzleLook::Style style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(corvane::FuzzleLook::Size size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(QString title READ title NOTIFY styleChanged)
    Q_PROPERTY(QString tagline READ tagline NOTIFY styleChanged)
    Q_PROPERTY(double stageScale READ stageScale NOTIFY sizeChanged)
    Q_PROPERTY(int bumps READ bumps NOTIFY stateChanged)
    Q_PROPERTY(int picks READ picks NOTIFY stateChanged)
    Q_PROPERTY(bool cheering READ cheering NOTIFY stateChanged)
    Q_PROPERTY(bool draggingStrip READ draggingStrip NOTIFY stateChanged)
    Q_PROPERTY(double stripOffset READ stripOffset NOTIFY stateChanged)
    Q_PROPERTY(double stripMaxOffset READ stripMaxOffset NOTIFY stateChanged)
    Q_PROPERTY(bool leadingEndFaded READ leadingEndFaded NOTIFY stateChanged)
    Q_PROPERTY(bool trailingEndFaded READ trailingEndFaded NOTIFY stateChanged)
    Q_PROPERTY(double dragThreshold READ dragThreshold CONSTANT)

public:
    explicit FuzzleSpotlightModel(QObject* parent = nullptr);
    ~FuzzleSpotlightModel() override;

    FuzzleStyle style() const;
    void setStyle(FuzzleStyle style);
    FuzzleSize size() const;
    void setSize(FuzzleSize size);
    bool reduceMotion() const;
    void setReduceMotion(bool reduceMotion);
    QString title() const;
    QString tagline() const;
    double stageScale() const;
    int bumps() const;
    int picks() const;
    bool cheering() const;
    bool draggingStrip() const;
    double stripOffset() const;
    double stripMaxOffset() const;
    bool leadingEndFaded() const;
    bool trailingEndFaded() const;
    double dragThreshold() const;

    // Whether a tile's click picks now.
    Q_INVOKABLE bool mayPick() const;
    Q_INVOKABLE void reportStrip(double offset, double maxOffset);
    // Where the strip goes for a drag's translation; for its release with the release velocity.
    Q_INVOKABLE double dragChanged(double translation);
    Q_INVOKABLE double dragEnded(double translation, double velocity);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void styleChanged();
    void sizeChanged();
    void reduceMotionChanged();
    void stateChanged();

private:
    std::unique_ptr<FuzzleSpotlightState> state_;
};

} // namespace corvane
