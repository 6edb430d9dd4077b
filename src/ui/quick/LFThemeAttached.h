#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace corvane {

class LFAppearanceModifier;
class LFTheme;
enum class ColorToken;
struct ColorLook;

// What LFTheme.<name> reads in QML: every colour token resolved for the look of the window
// the object is shown in (its LFAppearanceModifier), the type and motion constants, and the
// shared appearance and desk settings. Announced again whenever that look changes, and when
// the object moves to another window.
class LFThemeAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(QString appearance READ appearance WRITE setAppearance NOTIFY lookChanged)
    Q_PROPERTY(QString desk READ desk WRITE setDesk NOTIFY lookChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY lookChanged)
    Q_PROPERTY(bool flipped READ isFlipped NOTIFY flippedChanged)

#define CORVANE_TOKEN_PROPERTY(name) Q_PROPERTY(QColor name READ name NOTIFY lookChanged)
    CORVANE_TOKEN_PROPERTY(lfWindow)
    CORVANE_TOKEN_PROPERTY(lfSidebar)
    CORVANE_TOKEN_PROPERTY(lfCard)
    CORVANE_TOKEN_PROPERTY(lfInk)
    CORVANE_TOKEN_PROPERTY(lfPrimaryText)
    CORVANE_TOKEN_PROPERTY(lfSecondaryText)
    CORVANE_TOKEN_PROPERTY(lfTertiaryText)
    CORVANE_TOKEN_PROPERTY(lfAccent)
    CORVANE_TOKEN_PROPERTY(lfHairline)
    CORVANE_TOKEN_PROPERTY(lfLine)
    CORVANE_TOKEN_PROPERTY(lfLineStrong)
    CORVANE_TOKEN_PROPERTY(lfLink)
    CORVANE_TOKEN_PROPERTY(lfContrast)
    CORVANE_TOKEN_PROPERTY(lfContrastSoft)
    CORVANE_TOKEN_PROPERTY(lfSelected)
    CORVANE_TOKEN_PROPERTY(lfInkFixed)
    CORVANE_TOKEN_PROPERTY(lfBlue)
    CORVANE_TOKEN_PROPERTY(lfGreen)
    CORVANE_TOKEN_PROPERTY(lfOrange)
    CORVANE_TOKEN_PROPERTY(lfInkGradientEnd)
    CORVANE_TOKEN_PROPERTY(systemRed)
    CORVANE_TOKEN_PROPERTY(systemSecondary)
    CORVANE_TOKEN_PROPERTY(systemQuaternary)
    CORVANE_TOKEN_PROPERTY(lfBreakdownTicked)
    CORVANE_TOKEN_PROPERTY(lfBreakdownOpen)
    CORVANE_TOKEN_PROPERTY(lfBreakdownYourCall)
    CORVANE_TOKEN_PROPERTY(lfBreakdownLookOnly)
#undef CORVANE_TOKEN_PROPERTY

    // Type: the serif display face is not shipped here, so the serif italic of the system
    // stands in; the text styles are the platform's sizes in points.
    Q_PROPERTY(bool serifAvailable READ serifAvailable CONSTANT)
    Q_PROPERTY(QString serifFamily READ serifFamily CONSTANT)
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)
    Q_PROPERTY(int fontBody READ fontBody CONSTANT)
    Q_PROPERTY(int fontCallout READ fontCallout CONSTANT)
    Q_PROPERTY(int fontCaption READ fontCaption CONSTANT)
    Q_PROPERTY(int fontTitle2 READ fontTitle2 CONSTANT)
    Q_PROPERTY(int fontTitle3 READ fontTitle3 CONSTANT)
    Q_PROPERTY(int fontLargeTitle READ fontLargeTitle CONSTANT)

    // Motion, in milliseconds: the springs settle in about their response time with almost
    // no overshoot at their damping, so an ease-out of that length stands in for each.
    Q_PROPERTY(int springDuration READ springDuration CONSTANT)
    Q_PROPERTY(int easeOutDuration READ easeOutDuration CONSTANT)
    Q_PROPERTY(int settleDuration READ settleDuration CONSTANT)

public:
    explicit LFThemeAttached(QObject* owner);

    QString appearance() const;
    void setAppearance(const QString& appearance);
    QString desk() const;
    void setDesk(const QString& desk);
    bool isDark() const;
    bool isFlipped() const;

    // The look this object's colours resolve in.
    ColorLook look() const;
    QColor resolve(ColorToken token) const;

    QColor lfWindow() const;
    QColor lfSidebar() const;
    QColor lfCard() const;
    QColor lfInk() const;
    QColor lfPrimaryText() const;
    QColor lfSecondaryText() const;
    QColor lfTertiaryText() const;
    QColor lfAccent() const;
    QColor lfHairline() const;
    QColor lfLine() const;
    QColor lfLineStrong() const;
    QColor lfLink() const;
    QColor lfContrast() const;
    QColor lfContrastSoft() const;
    QColor lfSelected() const;
    QColor lfInkFixed() const;
    QColor lfBlue() const;
    QColor lfGreen() const;
    QColor lfOrange() const;
    QColor lfInkGradientEnd() const;
    QColor systemRed() const;
    QColor systemSecondary() const;
    QColor systemQuaternary() const;
    QColor lfBreakdownTicked() const;
    QColor lfBreakdownOpen() const;
    QColor lfBreakdownYourCall() const;
    QColor lfBreakdownLookOnly() const;

    bool serifAvailable() const
    {
        return false;
    }
    QString serifFamily() const;
    QString monoFamily() const;
    int fontBody() const
    {
        return 13;
    }
    int fontCallout() const
    {
        return 12;
    }
    int fontCaption() const
    {
        return 10;
    }
    int fontTitle2() const
    {
        return 17;
    }
    int fontTitle3() const
    {
        return 15;
    }
    int fontLargeTitle() const
    {
        return 26;
    }
    int springDuration() const
    {
        return 450;
    }
    int easeOutDuration() const
    {
        return 200;
    }
    int settleDuration() const
    {
        return 620;
    }

    // Posts the desk flip to every window.
    Q_INVOKABLE void flip();
    // The colour t of the way from a to b, alpha included; for animating between two
    // states without animating a change of look.
    Q_INVOKABLE QColor mix(const QColor& a, const QColor& b, qreal t) const;

Q_SIGNALS:
    void lookChanged();
    void flippedChanged();

private:
    void followWindow(QQuickWindow* window);

    QPointer<LFTheme> theme_;
    QPointer<QQuickWindow> window_;
    QPointer<LFAppearanceModifier> modifier_;
    QMetaObject::Connection lookConnection_;
};

} // namespace corvane
