#pragma once

#include <QBrush>
#include <QColor>
#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// One colour of a path's gradient, at a position from 0 to 1 along it.
class LFPathGradientStop : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal position READ position WRITE setPosition NOTIFY stopChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY stopChanged)

public:
    explicit LFPathGradientStop(QObject* parent = nullptr);

    qreal position() const { return position_; }
    void setPosition(qreal position);
    QColor color() const { return color_; }
    void setColor(const QColor& colour);

Q_SIGNALS:
    void stopChanged();

private:
    qreal position_ = 0;
    QColor color_ = Qt::black;
};

// A linear or radial gradient that fills an LFPaintedPath, in the path's own units; past its
// ends the end colours carry on.
class LFPathGradient : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY gradientChanged)
    Q_PROPERTY(qreal x1 MEMBER x1_ NOTIFY x1Changed)
    Q_PROPERTY(qreal y1 MEMBER y1_ NOTIFY y1Changed)
    Q_PROPERTY(qreal x2 MEMBER x2_ NOTIFY x2Changed)
    Q_PROPERTY(qreal y2 MEMBER y2_ NOTIFY y2Changed)
    Q_PROPERTY(qreal centerX MEMBER centerX_ NOTIFY centerXChanged)
    Q_PROPERTY(qreal centerY MEMBER centerY_ NOTIFY centerYChanged)
    Q_PROPERTY(qreal centerRadius MEMBER centerRadius_ NOTIFY centerRadiusChanged)
    Q_PROPERTY(qreal focalX MEMBER focalX_ NOTIFY focalXChanged)
    Q_PROPERTY(qreal focalY MEMBER focalY_ NOTIFY focalYChanged)
    Q_PROPERTY(qreal focalRadius MEMBER focalRadius_ NOTIFY focalRadiusChanged)
    Q_PROPERTY(QQmlListProperty<corvane::LFPathGradientStop> stops READ stops NOTIFY gradientChanged)
    Q_CLASSINFO("DefaultProperty", "stops")

public:
    enum Kind { Linear, Radial };
    Q_ENUM(Kind)

    explicit LFPathGradient(QObject* parent = nullptr);

    Kind kind() const { return kind_; }
    void setKind(Kind kind);
    QQmlListProperty<LFPathGradientStop> stops();

    // The brush it paints with.
    QBrush brush() const;
    // Everything it is drawn from, as text that differs whenever the brush does.
    QString key() const;

Q_SIGNALS:
    // Any change to what it paints.
    void gradientChanged();
    // One signal for each measure, so one measure may be bound to another.
    void x1Changed();
    void y1Changed();
    void x2Changed();
    void y2Changed();
    void centerXChanged();
    void centerYChanged();
    void centerRadiusChanged();
    void focalXChanged();
    void focalYChanged();
    void focalRadiusChanged();

private:
    static void appendStop(QQmlListProperty<LFPathGradientStop>* list, LFPathGradientStop* stop);
    static qsizetype stopCount(QQmlListProperty<LFPathGradientStop>* list);
    static LFPathGradientStop* stopAt(QQmlListProperty<LFPathGradientStop>* list, qsizetype index);
    static void clearStops(QQmlListProperty<LFPathGradientStop>* list);
    QGradientStops gradientStops() const;

    Kind kind_ = Linear;
    qreal x1_ = 0;
    qreal y1_ = 0;
    qreal x2_ = 0;
    qreal y2_ = 0;
    qreal centerX_ = 0;
    qreal centerY_ = 0;
    qreal centerRadius_ = 0;
    qreal focalX_ = 0;
    qreal focalY_ = 0;
    qreal focalRadius_ = 0;
    QList<LFPathGradientStop*> stops_;
};

} // namespace corvane
