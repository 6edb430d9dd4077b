#pragma once

#include "ui/Fuzzle.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The mascot's styles and sizes as people read them, for QML. Styles and sizes are listed in
// the order of their enumerations, so a Repeater over the counts walks them in order.
class FuzzleLookNames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(int styleCount READ styleCount CONSTANT)
    Q_PROPERTY(int sizeCount READ sizeCount CONSTANT)

public:
    using QObject::QObject;

    static int styleCount() { return int(allFuzzleStyles().size()); }
    static int sizeCount() { return int(allFuzzleSizes().size()); }

    Q_INVOKABLE static QString styleTitle(corvane::FuzzleLook::Style style) { return fuzzleStyleTitle(style); }
    Q_INVOKABLE static QString styleTagline(corvane::FuzzleLook::Style style) { return fuzzleStyleTagline(style); }
    Q_INVOKABLE static QString sizeTitle(corvane::FuzzleLook::Size size) { return fuzzleSizeTitle(size); }
};

} // namespace corvane
