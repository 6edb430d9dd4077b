#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QQmlEngine;

namespace corvane::test {

// Collects every warning, critical and fatal message while it lives, and the QML errors of the
// engines it watches, so a test can require a screen to load without complaint. One at a time.
class QmlWarningCapture {
public:
    // Messages the predicate accepts are not the screen's own (the host's audio or input
    // plugins, say) and are not collected.
    explicit QmlWarningCapture(std::function<bool(const QString&)> isNoise = {});
    ~QmlWarningCapture();
    QmlWarningCapture(const QmlWarningCapture&) = delete;
    QmlWarningCapture& operator=(const QmlWarningCapture&) = delete;

    void watch(QQmlEngine& engine);
    void clear();
    // Drops the expected ones; returns how many there were.
    qsizetype removeIf(const std::function<bool(const QString&)>& isExpected);
    const QStringList& warnings() const;
    bool isEmpty() const { return warnings().isEmpty(); }
    // All of them, one per line, for a failure message.
    std::string text() const { return warnings().join(QLatin1Char('\n')).toStdString(); }
};

// Noise of the test machine itself, not of the windows: a missing runtime folder, no audio
// server, an input plugin the platform lacks.
bool isTestMachineNoise(const QString& message);

} // namespace corvane::test
