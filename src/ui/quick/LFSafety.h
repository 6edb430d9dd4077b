#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// How safe a finding is to remove, as the safety label tells it in two or three words.
// Row models hand the kind to QML as LFSafety.Rebuilds and so on.
class LFSafety : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Kind {
        Rebuilds, // recreated on its own when needed
        LookFirst, // the user should look before removing it
        LookOnly, // shown for information only
        Gone, // belongs to an app that is no longer installed
    };
    Q_ENUM(Kind)

    explicit LFSafety(QObject* parent = nullptr);

    static QString textOf(Kind kind);
    Q_INVOKABLE QString text(corvane::LFSafety::Kind kind) const { return textOf(kind); }
};

} // namespace corvane
