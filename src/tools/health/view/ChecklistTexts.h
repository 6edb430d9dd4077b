#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The checklist picture's words for QML; phase is 0 idle, 1 checking, 2 done.
class ChecklistTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ChecklistTexts(QObject* parent = nullptr);

    Q_INVOKABLE QString key(int phase, int needsYou) const;
    Q_INVOKABLE QString spokenLabel(int phase, int needsYou) const;
    // Empty: no note.
    Q_INVOKABLE QString note(int phase, int needsYou) const;
};

} // namespace corvane
