#pragma once

#include "ui/DeskFlipper.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace corvane {

class DynamicColor;
class SystemColorScheme;
class UserDefaults;
struct ColorLook;

// The look of the application for QML: every colour token as a property, resolved for the
// chosen appearance and desk, and announced again whenever either changes.
class LFTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString appearance READ appearance WRITE setAppearance NOTIFY lookChanged)
    Q_PROPERTY(QString desk READ desk WRITE setDesk NOTIFY lookChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY lookChanged)
    Q_PROPERTY(bool flipped READ isFlipped NOTIFY flippedChanged)

    Q_PROPERTY(QColor lfWindow READ lfWindow NOTIFY lookChanged)
    Q_PROPERTY(QColor lfSidebar READ lfSidebar NOTIFY lookChanged)
    Q_PROPERTY(QColor lfCard READ lfCard NOTIFY lookChanged)
    Q_PROPERTY(QColor lfInk READ lfInk NOTIFY lookChanged)
    Q_PROPERTY(QColor lfPrimaryText READ lfPrimaryText NOTIFY lookChanged)
    Q_PROPERTY(QColor lfSecondaryText READ lfSecondaryText NOTIFY lookChanged)
    Q_PROPERTY(QColor lfTertiaryText READ lfTertiaryText NOTIFY lookChanged)
    Q_PROPERTY(QColor lfAccent READ lfAccent NOTIFY lookChanged)
    Q_PROPERTY(QColor lfHairline READ lfHairline NOTIFY lookChanged)
    Q_PROPERTY(QColor lfLine READ lfLine NOTIFY lookChanged)
    Q_PROPERTY(QColor lfLineStrong READ lfLineStrong NOTIFY lookChanged)
    Q_PROPERTY(QColor lfLink READ lfLink NOTIFY lookChanged)
    Q_PROPERTY(QColor lfContrast READ lfContrast NOTIFY lookChanged)
    Q_PROPERTY(QColor lfContrastSoft READ lfContrastSoft NOTIFY lookChanged)
    Q_PROPERTY(QColor lfSelected READ lfSelected NOTIFY lookChanged)
    Q_PROPERTY(QColor lfInkFixed READ lfInkFixed NOTIFY lookChanged)
    Q_PROPERTY(QColor lfBlue READ lfBlue NOTIFY lookChanged)
    Q_PROPERTY(QColor lfGreen READ lfGreen NOTIFY lookChanged)
    Q_PROPERTY(QColor lfOrange READ lfOrange NOTIFY lookChanged)
    Q_PROPERTY(QColor lfInkGradientEnd READ lfInkGradientEnd NOTIFY lookChanged)
    Q_PROPERTY(QColor systemRed READ systemRed NOTIFY lookChanged)
    Q_PROPERTY(QColor systemSecondary READ systemSecondary NOTIFY lookChanged)
    Q_PROPERTY(QColor systemQuaternary READ systemQuaternary NOTIFY lookChanged)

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
    // scheme may be null: "system" then reads as light.
    LFTheme(UserDefaults& defaults, SystemColorScheme* scheme, DeskFlipper::Scheduler scheduler = {},
            QObject* parent = nullptr);
    ~LFTheme() override;

    // The instance QML gets: the one installed with setSharedInstance, else one made on
    // first use over the standard user defaults and the desktop's colour scheme.
    static LFTheme* sharedInstance();
    static void setSharedInstance(LFTheme* theme);
    static LFTheme* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QString appearance() const;
    void setAppearance(const QString& appearance);
    QString desk() const;
    void setDesk(const QString& desk);
    bool isDark() const;
    bool isFlipped() const;

    // Posts the desk flip: true now, false 0.03 s later; asked again during a flip, it
    // runs once more after the flip.
    Q_INVOKABLE void flip();

    // The colour t of the way from a to b, alpha included; for animating between two
    // states without animating a change of look.
    Q_INVOKABLE QColor mix(const QColor& a, const QColor& b, qreal t) const;

    ColorLook look() const;
    QColor resolve(const DynamicColor& colour) const;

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

    int fontBody() const { return kFontBody; }
    int fontCallout() const { return kFontCallout; }
    int fontCaption() const { return kFontCaption; }
    int fontTitle2() const { return kFontTitle2; }
    int fontTitle3() const { return kFontTitle3; }
    int fontLargeTitle() const { return kFontLargeTitle; }
    int springDuration() const { return kSpringDuration; }
    int easeOutDuration() const { return kEaseOutDuration; }
    int settleDuration() const { return kSettleDuration; }
    bool serifAvailable() const { return false; }
    QString serifFamily() const;
    QString monoFamily() const;

signals:
    void lookChanged();
    void flippedChanged();
    // The "LFDesk.flip" notification: true when a flip starts, false when it ends.
    void deskFlip(bool on);

private:
    static constexpr int kFontBody = 13;
    static constexpr int kFontCallout = 12;
    static constexpr int kFontCaption = 10;
    static constexpr int kFontTitle2 = 17;
    static constexpr int kFontTitle3 = 15;
    static constexpr int kFontLargeTitle = 26;
    static constexpr int kSpringDuration = 450;
    static constexpr int kEaseOutDuration = 200;
    static constexpr int kSettleDuration = 620;

    bool computedDark() const;

    UserDefaults& defaults_;
    SystemColorScheme* scheme_;
    DeskFlipper flipper_;
};

} // namespace corvane
