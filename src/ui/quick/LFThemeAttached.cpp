/*
 * Gives each QML object its own view of the shared theme, tied to the window it is shown in. The
 * constructor finds that window through the owner's parents, and followWindow connects to the
 * window's modifier, or to the theme when there is no window; it runs again when the item moves.
 * Colour getters pass through resolve and look, where the modifier supplies the content's darkness
 * and the theme may override it during a flip. Settings and flips go straight to the shared theme,
 * so a write through one object reaches all that share it.
 */
#include "ui/quick/LFThemeAttached.h"

#include "ui/ColorTokens.h"
#include "ui/DynamicColor.h"
#include "ui/quick/LFAppearanceModifier.h"
#include "ui/quick/LFTheme.h"

#include <QFontDatabase>
#include <QQuickItem>
#include <QQuickWindow>

namespace corvane {

// The object is a child of its owner and is destroyed with it. The theme is taken once, here, so a
// theme installed later is not picked up by objects that already exist.
LFThemeAttached::LFThemeAttached(QObject* owner)
    : QObject(owner)
    , theme_(LFTheme::sharedInstance())
{
    connect(theme_, &LFTheme::flippedChanged, this, &LFThemeAttached::flippedChanged);
    // The nearest window or item among the owner and its parents decides the window; an item
    // tells when it moves to another window.
    QQuickWindow* window = nullptr;
    // The walk starts at the owner itself, so a plain QObject inside an item uses that item's
    // window. With no window or item on the way up, window stays null and the theme is followed.
    for (QObject* object = owner; object != nullptr; object = object->parent()) {
        if ((window = qobject_cast<QQuickWindow*>(object)))
            break;
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            // An item often has no window yet while it is being created; the null read below is
            // then corrected by this signal.
            connect(item, &QQuickItem::windowChanged, this, &LFThemeAttached::followWindow);
            window = item->window();
            break;
        }
    }
    followWindow(window);
}

void LFThemeAttached::followWindow(QQuickWindow* window)
{
    // The connection is tested too because the first call may pass null while window_ is still
    // null. Comparing windows alone would return then and leave the object connected to nothing.
    if (lookConnection_ && window == window_)
        return;
    // Nothing can be bound to the look before the first follow, made as the object is.
    const bool following = static_cast<bool>(lookConnection_);
    // Has to be read before modifier_ changes, since isDark answers from it.
    const bool wasDark = following && isDark();
    // Without this the object would go on announcing changes of the window it left. On the first
    // call the connection is empty and nothing happens.
    disconnect(lookConnection_);
    window_ = window;
    modifier_ = window ? LFAppearanceModifier::of(window) : nullptr;
    // Outside a window, the look of a window that sets its own scheme.
    lookConnection_ = modifier_
        ? connect(modifier_, &LFAppearanceModifier::lookChanged, this, &LFThemeAttached::lookChanged)
        : connect(theme_, &LFTheme::lookChanged, this, &LFThemeAttached::lookChanged);
    // Only darkness can differ between windows, as the desk is shared: a move from a light window
    // to a dark one announces once, a move between two dark ones not at all.
    if (following && isDark() != wasDark)
        Q_EMIT lookChanged();
}

QString LFThemeAttached::appearance() const
{
    return theme_ ? theme_->appearance() : QString();
}

void LFThemeAttached::setAppearance(const QString& appearance)
{
    if (theme_)
        theme_->setAppearance(appearance);
}

QString LFThemeAttached::desk() const
{
    return theme_ ? theme_->desk() : QString();
}

void LFThemeAttached::setDesk(const QString& desk)
{
    if (theme_)
        theme_->setDesk(desk);
}

bool LFThemeAttached::isDark() const
{
    if (modifier_)
        return modifier_->isDark();
    return theme_ ? theme_->isDark() : false;
}

bool LFThemeAttached::isFlipped() const
{
    return theme_ && theme_->isFlipped();
}

ColorLook LFThemeAttached::look() const
{
    // theme_ becomes null when the theme is destroyed before this object, so a default look is
    // returned instead.
    if (!theme_)
        return {};
    return theme_->lookFor(modifier_ ? modifier_->contentIsDark() : theme_->isDark());
}

QColor LFThemeAttached::resolve(ColorToken token) const
{
    return colorToken(token).resolve(look());
}

// The one argument is both the getter's name and the ColorToken enumerator. A new token therefore
// needs the same spelling in the enumeration, in the header's property and declaration, and in the
// list below.
#define CORVANE_TOKEN(name)                                                                                            \
    QColor LFThemeAttached::name() const                                                                               \
    {                                                                                                                  \
        return resolve(ColorToken::name);                                                                              \
    }

CORVANE_TOKEN(lfWindow)
CORVANE_TOKEN(lfSidebar)
CORVANE_TOKEN(lfCard)
CORVANE_TOKEN(lfInk)
CORVANE_TOKEN(lfPrimaryText)
CORVANE_TOKEN(lfSecondaryText)
CORVANE_TOKEN(lfTertiaryText)
CORVANE_TOKEN(lfAccent)
CORVANE_TOKEN(lfHairline)
CORVANE_TOKEN(lfLine)
CORVANE_TOKEN(lfLineStrong)
CORVANE_TOKEN(lfLink)
CORVANE_TOKEN(lfContrast)
CORVANE_TOKEN(lfContrastSoft)
CORVANE_TOKEN(lfSelected)
CORVANE_TOKEN(lfInkFixed)
CORVANE_TOKEN(lfBlue)
CORVANE_TOKEN(lfGreen)
CORVANE_TOKEN(lfOrange)
CORVANE_TOKEN(lfInkGradientEnd)
CORVANE_TOKEN(systemRed)
CORVANE_TOKEN(systemSecondary)
CORVANE_TOKEN(systemQuaternary)
CORVANE_TOKEN(lfBreakdownTicked)
CORVANE_TOKEN(lfBreakdownOpen)
CORVANE_TOKEN(lfBreakdownYourCall)
CORVANE_TOKEN(lfBreakdownLookOnly)

#undef CORVANE_TOKEN

namespace {

// The face the pages are laid out for when the system has it: which face "monospace" or "serif"
// names changes with the font packages installed, and a wider one pushes figures out of their
// rows.
QString laidOutFamily(const QString& face, const QString& otherwise)
{
    return QFontDatabase::families().contains(face) ? face : otherwise;
}

} // namespace

QString LFThemeAttached::serifFamily() const
{
    // Looked up once per process, which fits the CONSTANT property: fonts installed later are not
    // noticed. The font database needs the QGuiApplication, so the first call must come after it
    // is made.
    static const QString family = laidOutFamily(QStringLiteral("DejaVu Serif"), QStringLiteral("serif"));
    return family;
}

QString LFThemeAttached::monoFamily() const
{
    static const QString family =
        laidOutFamily(QStringLiteral("DejaVu Sans Mono"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    return family;
}

void LFThemeAttached::flip()
{
    if (theme_)
        theme_->flip();
}

QColor LFThemeAttached::mix(const QColor& a, const QColor& b, qreal t) const
{
    // With x 0.2, y 0.8 and t 0.25 this gives 0.2 + 0.25 * 0.6 = 0.35. t is not clamped, so values
    // outside 0 to 1 run past a or b.
    const auto lerp = [t](float x, float y) { return x + float(t) * (y - x); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                            lerp(a.alphaF(), b.alphaF()));
}

} // namespace corvane
