#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The Smart Scan page's texts and figures that QML draws from other models' values. Pure
// functions of their arguments, so bindings that call them follow their inputs.
class SmartScanText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit SmartScanText(QObject* parent = nullptr);

    // The cleaning hero's bar and line for the clean's progress and the quick fixes' run.
    Q_INVOKABLE double cleaningFraction(double fraction, bool isFixing, int queued, int finished) const;
    Q_INVOKABLE QString cleaningLine(const QString& step, bool isFixing, int queued, int finished,
                                     const QString& currentTitle) const;
    // "1 fix", "N fixes", or empty when no pill shows.
    Q_INVOKABLE QString fixesPill(bool fixesDone, int doneCount) const;
    // The folder's spoken label in its phase ("idle", "scanning" or "done").
    Q_INVOKABLE QString folderLabel(const QString& phase, const QString& idleTag, double freedBytes) const;
    // The done folder's note: "all tidy" without freed space, else the size freed.
    Q_INVOKABLE QString folderNote(double freedBytes) const;
};

} // namespace corvane
