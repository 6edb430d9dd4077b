#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// Where one slip stands at one moment: offset from its resting place, rotation in degrees,
// scale and opacity.
struct SlipPose {
    Q_GADGET
    QML_VALUE_TYPE(slipPose)
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)
    Q_PROPERTY(double rotation MEMBER rotation)
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(double opacity MEMBER opacity)

public:
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scale = 1;
    double opacity = 0;

    bool operator==(const SlipPose&) const = default;
};

// The four labelled slips that glide in and drop into the folder while an application is
// inspected, one after another.
class GatheredSlips : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(double cycle READ cycle CONSTANT)

public:
    struct Slip {
        QString name;
        QString color; // a folder colour's name
        QSizeF from; // start offset from the gathering point
        double tilt = 0; // start rotation in degrees
    };

    explicit GatheredSlips(QObject* parent = nullptr);

    static const QList<Slip>& slips();
    // The 24-bit hex of a slip dot in a folder colour.
    static QString dotHex(const QString& color);
    static SlipPose pose(double phase, QSizeF from, double tilt);
    // The slip's place in the shared cycle: each enters 1.2 s after the one before.
    static double phase(double value, int index);

    int count() const { return static_cast<int>(slips().size()); }
    double cycle() const;
    Q_INVOKABLE static QString name(int index);
    Q_INVOKABLE static QString dotColor(int index);
    // The pose of a slip when the shared cycle's value is the given one.
    Q_INVOKABLE static corvane::SlipPose poseAt(int index, double value);
};

} // namespace corvane
