#pragma once

#include <QObject>

#include <memory>
#include <optional>

namespace corvane {

// The desktop's colour-scheme preference, which the "system" appearance follows.
class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // true: prefers dark; false: prefers light; nullopt: no preference or no desktop to ask.
    virtual std::optional<bool> prefersDark() const = 0;

Q_SIGNALS:
    void changed();
};

// The desktop portal's "color-scheme" setting where a session bus and the portal answer;
// otherwise a source that never has a preference.
std::unique_ptr<SystemColorScheme> makeDesktopColorScheme(QObject* parent = nullptr);

} // namespace corvane
