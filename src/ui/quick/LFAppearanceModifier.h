#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickWindow;

namespace corvane {

class LFTheme;

// The chosen appearance applied to one window. A window that sets its own scheme
// (usesEnvironment false: the main and Settings windows) follows the desktop when the
// appearance is system; one that hands the scheme to its content (usesEnvironment true: a
// popover, a floating card) follows its surroundings, told by inherited. Attached to a window:
//   Window { LFAppearanceModifier.usesEnvironment: true; LFAppearanceModifier.inherited: "dark" }
// Every LFTheme colour read inside the window resolves for the look decided here.
class LFAppearanceModifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("LFAppearanceModifier is attached to a window")
    QML_ATTACHED(LFAppearanceModifier)

    Q_PROPERTY(bool usesEnvironment READ usesEnvironment WRITE setUsesEnvironment NOTIFY lookChanged)
    // The scheme of the surroundings: "light", "dark", or empty when they are not known.
    Q_PROPERTY(QString inherited READ inherited WRITE setInherited NOTIFY lookChanged)
    // The look the window's colours resolve in (during a desk flip, the one the flip started in).
    Q_PROPERTY(bool dark READ isDark NOTIFY lookChanged)
    // True while a desk flip is on.
    Q_PROPERTY(bool flipped READ isFlipped NOTIFY flippedChanged)

public:
    explicit LFAppearanceModifier(QObject* window = nullptr);

    static LFAppearanceModifier* qmlAttachedProperties(QObject* object);
    // The window's modifier, made with the defaults when the window has none yet.
    static LFAppearanceModifier* of(QQuickWindow* window);
    // The window's modifier, or null when it has none.
    static LFAppearanceModifier* existing(QQuickWindow* window);

    bool usesEnvironment() const { return usesEnvironment_; }
    void setUsesEnvironment(bool usesEnvironment);
    QString inherited() const;
    void setInherited(const QString& scheme);

    // The content's own scheme, leaving any running flip aside.
    bool contentIsDark() const;
    bool isDark() const;
    bool isFlipped() const { return flipped_; }

    LFTheme* theme() const { return theme_; }

Q_SIGNALS:
    // The window's colours are to be resolved again: the setting, the desktop, the
    // surroundings or the desk changed.
    void lookChanged();
    void flippedChanged();

private:
    QPointer<LFTheme> theme_;
    bool usesEnvironment_ = false;
    std::optional<bool> inheritedDark_;
    bool flipped_ = false;
};

} // namespace corvane
