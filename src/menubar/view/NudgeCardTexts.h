#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// What the nudge card asks of C++: the message as rich text with its key figures set apart,
// the spoken label, the kind's symbol and the application's URL. Pure.
class NudgeCardTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NudgeCardTexts(QObject* parent = nullptr);

    // The message escaped, its emphasised runs semibold in `family` and `emphasisColor`.
    Q_INVOKABLE QString styledMessage(const QString& message, const QStringList& emphasis, const QString& family,
                                      const QColor& emphasisColor) const;
    // "title, message".
    Q_INVOKABLE QString spokenLabel(const QString& title, const QString& message) const;
    // The file URL of a local path; empty for an empty path.
    Q_INVOKABLE QUrl localFileUrl(const QString& path) const;
    // By the kind's stored name; the trash's symbol for an unknown one.
    Q_INVOKABLE QString kindSymbol(const QString& kind) const;
};

} // namespace corvane
