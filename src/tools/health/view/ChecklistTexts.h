#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The checklist picture's words for QML; phase is 0 idle, 1 checking, 2 done; extent is how much
// the check read, 0 everything, 1 a part, 2 nothing.
class ChecklistTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ChecklistTexts(QObject* parent = nullptr);

    Q_INVOKABLE QString key(int phase, int needsYou) const;
    Q_INVOKABLE QString spokenLabel(int phase, int needsYou, int extent = 0) const;
    // Empty: no note.
    Q_INVOKABLE QString note(int phase, int needsYou, int extent = 0) const;
};

} // namespace corvane
