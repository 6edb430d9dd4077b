/*
 * Gathers the messages of Qt's process-wide handler and the errors signalled by watched QML
 * engines in one list. The constructor empties the list and installs the handler, and the
 * destructor puts the previous one back. All state is global, so a second capture alive at the
 * same time would overwrite the first one's predicate and saved handler.
 */
#include "support/QmlWarningCapture.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlError>

namespace corvane::test {

namespace {

// A message handler is a plain function, so the one capture at a time keeps its state here.
QStringList collected;
std::function<bool(const QString&)> noise;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (noise && noise(message))
        return;
    collected << message;
}

} // namespace

QmlWarningCapture::QmlWarningCapture(std::function<bool(const QString&)> isNoise)
{
    collected.clear();
    noise = std::move(isNoise);
    // Installed last, so the first message already meets an empty list and the new predicate.
    previousHandler = qInstallMessageHandler(collect);
}

QmlWarningCapture::~QmlWarningCapture()
{
    // The handler goes before the predicate is emptied, since collect() calls it.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    noise = {};
}

void QmlWarningCapture::watch(QQmlEngine& engine)
{
    // Engine errors come in by this signal and are added without asking the noise predicate.
    QObject::connect(&engine, &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
        for (const QQmlError& error : errors)
            collected << error.toString();
    });
}

void QmlWarningCapture::clear()
{
    collected.clear();
}

qsizetype QmlWarningCapture::removeIf(const std::function<bool(const QString&)>& isExpected)
{
    return collected.removeIf(isExpected);
}

const QStringList& QmlWarningCapture::warnings() const
{
    return collected;
}

bool isTestMachineNoise(const QString& message)
{
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"))
        || message.contains(QLatin1String("PulseAudio")) || message.contains(QLatin1String("pa_context_connect"))
        || message.startsWith(QLatin1String("This plugin does not support"));
}

} // namespace corvane::test
