#pragma once

#include "ui/DeskFlipper.h"
#include "ui/LFAppearance.h"
#include "ui/quick/LFThemeAttached.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickWindow;

namespace corvane {

class DynamicColor;
class SystemColorScheme;
class UserDefaults;
struct ColorLook;

// The look every window shares: the chosen appearance and desk, the desktop's preference and
// the desk flip. QML reads it through the attached LFTheme (LFTheme.lfCard), which resolves
// every colour for the window its object is shown in (see LFAppearanceModifier).
class LFTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("LFTheme is read as an attached object, as in LFTheme.lfCard")
    QML_ATTACHED(LFThemeAttached)

public:
    // scheme may be null: "system" then reads as light.
    LFTheme(UserDefaults& defaults, SystemColorScheme* scheme, DeskFlipper::Scheduler scheduler = {},
            QObject* parent = nullptr);
    ~LFTheme() override;

    // The instance QML gets: the one installed with setSharedInstance, else one made on
    // first use over the standard user defaults and the desktop's colour scheme.
    static LFTheme* sharedInstance();
    static void setSharedInstance(LFTheme* theme);
    static LFThemeAttached* qmlAttachedProperties(QObject* object);

    QString appearance() const;
    void setAppearance(const QString& appearance);
    LFAppearance appearanceSetting() const;
    QString desk() const;
    void setDesk(const QString& desk);
    std::optional<bool> desktopPrefersDark() const;
    // The desktop's preference the theme follows; null when it has none to ask.
    SystemColorScheme* colorScheme() const { return scheme_; }

    // The look of a window that sets its own scheme, as the main window does.
    bool isDark() const;
    bool isFlipped() const;

    // Posts the desk flip: true now, false 0.03 s later; asked again during a flip, it
    // runs once more after the flip.
    void flip();

    ColorLook look() const;
    // The look colours resolve in for content that is dark or light: while a flip runs, the
    // look the flip started in, whatever the content's own.
    ColorLook lookFor(bool contentDark) const;
    QColor resolve(const DynamicColor& colour) const;

Q_SIGNALS:
    void lookChanged();
    void flippedChanged();
    // The "LFDesk.flip" notification: true when a flip starts, false when it ends.
    void deskFlip(bool on);

private:
    bool computedDark() const;
    // The look of the window the user works in: the focused window, else the first visible one.
    bool shownLookIsDark() const;

    UserDefaults& defaults_;
    SystemColorScheme* scheme_;
    DeskFlipper flipper_;
};

} // namespace corvane
