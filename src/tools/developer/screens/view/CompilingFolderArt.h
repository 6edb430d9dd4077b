#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The Developer Files folder's texts and bar for QML.
class CompilingFolderArt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The share of the bar a known fraction fills (NaN fills the least).
    Q_INVOKABLE double barFill(double fraction) const;
    // "3 GB cleared".
    Q_INVOKABLE QString clearedText(double freedBytes) const;
};

} // namespace corvane
