#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The Tune-up folder's needle and spoken label for QML. The phase is GaugeFolder's own
// enumeration (Idle, Running, Done). Pure functions of their arguments.
class GaugeFolderArt : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit GaugeFolderArt(QObject* parent = nullptr);

    Q_INVOKABLE double needleAngle(int phase, double progress, bool needsAttention, bool settled) const;
    Q_INVOKABLE QString accessibilityLabel(int phase, const QString& tag, double progress, const QString& note) const;
};

} // namespace corvane
