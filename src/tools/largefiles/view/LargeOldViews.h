#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// What the Large & Old Files scanning face and folder picture ask of C++: pure functions of
// their arguments.
class LargeOldViews : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LargeOldViews(QObject* parent = nullptr);

    // The bar's new fraction; `fraction` is undefined or null when the progress has none.
    Q_INVOKABLE double nextFraction(double lastFraction, const QVariant& fraction) const;
    // phase: 0 idle, 1 scanning, 2 done; an undefined or null tag is none.
    Q_INVOKABLE QString folderLabel(int phase, const QVariant& idleTag, double freedBytes) const;
    // {panelHeight, swell, lift, frontWidth, frontHeight, frontTopRadius} in base lengths.
    Q_INVOKABLE QVariantMap folderShape(int phase, double bulge, double settle) const;
};

} // namespace corvane
