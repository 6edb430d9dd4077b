#include "ui/quick/LFTheme.h"

#include "platform/foundation/UserDefaults.h"
#include "ui/ColorTokens.h"
#include "ui/DynamicColor.h"
#include "ui/LFAppearance.h"
#include "ui/LFDesk.h"
#include "ui/SystemColorScheme.h"

#include <QFontDatabase>
#include <QJSEngine>
#include <QQmlEngine>

namespace corvane {
namespace {

const QString kAppearanceKey = QStringLiteral("appearance");
const QString kDeskKey = QStringLiteral("deskTheme");

LFTheme* installedTheme = nullptr;

} // namespace

LFTheme::LFTheme(UserDefaults& defaults, SystemColorScheme* scheme, DeskFlipper::Scheduler scheduler,
                 QObject* parent)
    : QObject(parent)
    , defaults_(defaults)
    , scheme_(scheme)
    , flipper_([this] { return computedDark(); }, std::move(scheduler))
{
    connect(&defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
        if (key == kAppearanceKey || key == kDeskKey)
            emit lookChanged();
    });
    if (scheme_) {
        connect(scheme_, &SystemColorScheme::changed, this, [this] {
            if (appearanceForStoredValue(defaults_.stringValue(kAppearanceKey)) == LFAppearance::system)
                emit lookChanged();
        });
    }
    connect(&flipper_, &DeskFlipper::flipChanged, this, [this](bool on) {
        emit deskFlip(on);
        emit flippedChanged();
        // Every colour resolves again at both ends of the flip, with the desk stored now.
        emit lookChanged();
    });
}

LFTheme::~LFTheme()
{
    if (installedTheme == this)
        installedTheme = nullptr;
}

LFTheme* LFTheme::sharedInstance()
{
    if (installedTheme == nullptr) {
        // Made once for the process when nothing was installed; it lives as long as the process.
        auto* scheme = makeDesktopColorScheme().release();
        installedTheme = new LFTheme(UserDefaults::standard(), scheme);
        scheme->setParent(installedTheme);
    }
    return installedTheme;
}

void LFTheme::setSharedInstance(LFTheme* theme)
{
    installedTheme = theme;
}

LFTheme* LFTheme::create(QQmlEngine*, QJSEngine*)
{
    LFTheme* theme = sharedInstance();
    // The engine must not delete a theme that other engines and C++ code share.
    QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
    return theme;
}

QString LFTheme::appearance() const
{
    return toString(appearanceForStoredValue(defaults_.stringValue(kAppearanceKey)));
}

void LFTheme::setAppearance(const QString& appearance)
{
    if (const auto value = appearanceFromString(appearance))
        defaults_.setValue(kAppearanceKey, toString(*value));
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

bool LFTheme::computedDark() const
{
    const LFAppearance appearance = appearanceForStoredValue(defaults_.stringValue(kAppearanceKey));
    return appearanceIsDark(appearance, scheme_ ? scheme_->prefersDark() : std::nullopt);
}

bool LFTheme::isDark() const
{
    return flipper_.cachedDark().value_or(computedDark());
}

bool LFTheme::isFlipped() const
{
    return flipper_.isFlipped();
}

void LFTheme::flip()
{
    flipper_.flip();
}

QColor LFTheme::mix(const QColor& a, const QColor& b, qreal t) const
{
    const auto lerp = [t](float x, float y) { return x + float(t) * (y - x); };
    return QColor::fromRgbF(lerp(a.redF(), b.redF()), lerp(a.greenF(), b.greenF()), lerp(a.blueF(), b.blueF()),
                            lerp(a.alphaF(), b.alphaF()));
}

ColorLook LFTheme::look() const
{
    // The desk is read at every resolution, never cached.
    return ColorLook{isDark(), deskPalette(deskForStoredValue(defaults_.stringValue(kDeskKey)))};
}

QColor LFTheme::resolve(const DynamicColor& colour) const
{
    return colour.resolve(look());
}

#define CORVANE_TOKEN(name)                                                                                         \
    QColor LFTheme::name() const                                                                                    \
    {                                                                                                               \
        return resolve(colorToken(ColorToken::name));                                                               \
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

#undef CORVANE_TOKEN

QString LFTheme::serifFamily() const
{
    return QStringLiteral("serif");
}

QString LFTheme::monoFamily() const
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace corvane
