/*
 * Combines the stored appearance and desk, the desktop's dark preference and a running flip into
 * the look colours resolve in. The setters write to the user defaults and emit nothing themselves;
 * lookChanged follows from the defaults' valueChanged signal. A flip asks shownLookIsDark for the
 * look on screen, and while flipper_ holds that answer, isDark and lookFor return it in place of
 * their own. The shared instance is kept in a plain pointer, so a custom theme has to be installed
 * before the first sharedInstance call, or a default one is made.
 */
#include "ui/quick/LFTheme.h"

#include "platform/foundation/UserDefaults.h"
#include "ui/DynamicColor.h"
#include "ui/LFDesk.h"
#include "ui/SystemColorScheme.h"
#include "ui/quick/LFAppearanceModifier.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QQuickWindow>

#include <optional>

namespace corvane {
namespace {

const QString kAppearanceKey = QStringLiteral("appearance");
const QString kDeskKey = QStringLiteral("deskTheme");

// Does not own the theme. The destructor clears it, so it does not dangle when the installed theme
// goes.
LFTheme* installedTheme = nullptr;

} // namespace

LFTheme::LFTheme(UserDefaults& defaults, SystemColorScheme* scheme, DeskFlipper::Scheduler scheduler, QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    , scheme_(scheme)
    , flipper_([this] { return shownLookIsDark(); }, std::move(scheduler))
{
    connect(&defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
        if (key == kAppearanceKey || key == kDeskKey)
            Q_EMIT lookChanged();
    });
    if (scheme_) {
        // Windows that follow their surroundings may follow the desktop too, so every change counts.
        connect(scheme_, &SystemColorScheme::changed, this, [this] {
            if (appearanceSetting() == LFAppearance::system)
                Q_EMIT lookChanged();
        });
    }
    connect(&flipper_, &DeskFlipper::flipChanged, this, [this](bool on) {
        Q_EMIT deskFlip(on);
        Q_EMIT flippedChanged();
        // Every colour resolves again at both ends of the flip, with the desk stored now.
        Q_EMIT lookChanged();
    });
}

LFTheme::~LFTheme()
{
    // A theme that was already replaced must leave its successor installed.
    if (installedTheme == this)
        installedTheme = nullptr;
}

LFTheme* LFTheme::sharedInstance()
{
    if (installedTheme == nullptr) {
        // Made once for the process when nothing was installed; it lives as long as the process.
        auto* scheme = makeDesktopColorScheme().release();
        installedTheme = new LFTheme(UserDefaults::standard(), scheme);
        // The scheme was released from its smart pointer and has no owner until here; as a child
        // it goes with the theme. The theme has to exist first, since its constructor takes the
        // scheme.
        scheme->setParent(installedTheme);
        QJSEngine::setObjectOwnership(installedTheme, QJSEngine::CppOwnership);
    }
    return installedTheme;
}

void LFTheme::setSharedInstance(LFTheme* theme)
{
    installedTheme = theme;
}

LFThemeAttached* LFTheme::qmlAttachedProperties(QObject* object)
{
    return new LFThemeAttached(object);
}

QString LFTheme::appearance() const
{
    return toString(appearanceSetting());
}

void LFTheme::setAppearance(const QString& appearance)
{
    // Text that names no appearance leaves the stored one as it was. What is stored is the parsed
    // value written back as text, not the caller's string.
    if (const auto value = appearanceFromString(appearance))
        defaults_.setValue(kAppearanceKey, toString(*value));
}

LFAppearance LFTheme::appearanceSetting() const
{
    return appearanceForStoredValue(defaults_.stringValue(kAppearanceKey));
}

QString LFTheme::desk() const
{
    return toString(deskForStoredValue(defaults_.stringValue(kDeskKey)));
}

void LFTheme::setDesk(const QString& desk)
{
    if (const auto value = deskFromString(desk))
        defaults_.setValue(kDeskKey, toString(*value));
}

std::optional<bool> LFTheme::desktopPrefersDark() const
{
    return scheme_ ? scheme_->prefersDark() : std::nullopt;
}

bool LFTheme::computedDark() const
{
    return appearanceIsDark(appearanceSetting(), desktopPrefersDark());
}

bool LFTheme::shownLookIsDark() const
{
    if (qGuiApp == nullptr)
        return computedDark();
    // The cast gives null both when no window has focus and when the focused one is not a Quick
    // window; either way the search below runs.
    auto* shown = qobject_cast<QQuickWindow*>(QGuiApplication::focusWindow());
    if (shown == nullptr) {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow* window : windows) {
            // The assignment is part of the test: a visible window of another kind leaves shown
            // null and the loop goes on.
            if (window->isVisible() && (shown = qobject_cast<QQuickWindow*>(window)))
                break;
        }
    }
    if (const LFAppearanceModifier* modifier = shown ? LFAppearanceModifier::existing(shown) : nullptr)
        return modifier->contentIsDark();
    return computedDark();
}

bool LFTheme::isDark() const
{
    // The stored setting is read only when the flipper holds no look: every colour asks.
    if (const std::optional<bool> cached = flipper_.cachedDark())
        return *cached;
    return computedDark();
}

bool LFTheme::isFlipped() const
{
    return flipper_.isFlipped();
}

void LFTheme::flip()
{
    flipper_.flip();
}

ColorLook LFTheme::look() const
{
    return lookFor(computedDark());
}

// A held look wins over the argument: in a flip that began dark, lookFor(false) still gives a dark
// look. With none held, value_or passes contentDark through.
ColorLook LFTheme::lookFor(bool contentDark) const
{
    // The desk is read at every resolution, never cached.
    return ColorLook{flipper_.cachedDark().value_or(contentDark),
                     deskPalette(deskForStoredValue(defaults_.stringValue(kDeskKey)))};
}

QColor LFTheme::resolve(const DynamicColor& colour) const
{
    return colour.resolve(look());
}

} // namespace corvane
