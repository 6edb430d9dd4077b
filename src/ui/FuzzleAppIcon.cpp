#include "ui/FuzzleAppIcon.h"

#include "platform/foundation/DockIconFiles.h"
#include "platform/foundation/EnumText.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "ui/AppIconChoice.h"
#include "ui/DockIconSignal.h"
#include "ui/FuzzleAppIconRenderer.h"
#include "ui/FuzzlePalette.h"
#include "ui/RunningAppIcon.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <algorithm>

namespace corvane::FuzzleAppIcon {
namespace {

struct FuzzleAppIconLookRow {
    Look look;
    const char16_t* rawValue;
    const char16_t* title;
};

constexpr FuzzleAppIconLookRow kFuzzleAppIconLooks[] = {
    {Look::tinted, u"tinted", u"Tinted"},     {Look::flat, u"flat", u"Flat"},
    {Look::twoTone, u"twoTone", u"Two-tone"}, {Look::glass, u"glass", u"Glass"},
    {Look::sticker, u"sticker", u"Sticker"},  {Look::halo, u"halo", u"Halo"},
    {Look::fluted, u"fluted", u"Fluted"},     {Look::hologram, u"hologram", u"Hologram"},
};

constexpr auto kFuzzleAppIconLookRawValues =
    enumTexts(kFuzzleAppIconLooks, &FuzzleAppIconLookRow::look, &FuzzleAppIconLookRow::rawValue);
constexpr auto kFuzzleAppIconLookTitles =
    enumTexts(kFuzzleAppIconLooks, &FuzzleAppIconLookRow::look, &FuzzleAppIconLookRow::title);
constexpr auto kAllFuzzleAppIconLooks = kFuzzleAppIconLookRawValues.values();

// The duster has puffs instead of a head; its icon takes the first puff's pink.
constexpr Rgb kDusterIconBase = 0xFFB3C7;
// A base too dark to glow (channels adding up to less than this) glows in soft violet.
constexpr int kHaloDarkChannelSum = 300;
constexpr Rgb kHaloDarkGlow = 0xC9C4FF;

QByteArray fuzzleAppIconPng(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

} // namespace

std::span<const Look> allLooks()
{
    return kAllFuzzleAppIconLooks;
}

QString rawValue(Look look)
{
    return kFuzzleAppIconLookRawValues.text(look);
}

std::optional<Look> lookFromRawValue(QStringView text)
{
    return kFuzzleAppIconLookRawValues.value(text);
}

QString title(Look look)
{
    return kFuzzleAppIconLookTitles.text(look);
}

Look storedLook(const UserDefaults& defaults)
{
    const std::optional<QString> text = defaults.stringValue(lookKey());
    return text ? lookFromRawValue(*text).value_or(Look::tinted) : Look::tinted;
}

Rgb baseHex(FuzzleStyle style)
{
    return fuzzlePalette(style).body.value_or(kDusterIconBase);
}

Rgb deepHex(FuzzleStyle style)
{
    return fuzzlePalette(style).band;
}

QColor lighten(Rgb hex, qreal t)
{
    const auto channel = [t](Rgb value) {
        const qreal c = value & 0xFF;
        return std::clamp((c + t * (255 - c)) / 255, qreal(0), qreal(1));
    };
    return QColor::fromRgbF(float(channel(hex >> 16)), float(channel(hex >> 8)), float(channel(hex)));
}

Rgb haloGlowHex(FuzzleStyle style)
{
    const Rgb base = baseHex(style);
    const int sum = int((base >> 16) & 0xFF) + int((base >> 8) & 0xFF) + int(base & 0xFF);
    return sum < kHaloDarkChannelSum ? kHaloDarkGlow : base;
}

bool isSettingKey(const QString& key)
{
    return key == matchFuzzleKey() || key == lookKey() || key == fuzzleStyleKey();
}

QString bundleIconPath()
{
    return QStringLiteral(":/corvane/AppIcon.png");
}

void apply()
{
    apply(AppIconTargets::standard());
}

void apply(const AppIconTargets& targets)
{
    if (!targets.defaults->boolValue(matchFuzzleKey()).value_or(false)) {
        AppIconChoices::install(AppIconChoices::stored(*targets.defaults), targets);
        return;
    }
    const QImage icon = FuzzleAppIconRenderer::render(storedFuzzleStyle(*targets.defaults),
                                                      storedLook(*targets.defaults), renderedSide);
    if (icon.isNull())
        return;
    // The window icon follows only a picture the Dock can have too, so the two never disagree.
    if (writeDockIcon(icon, targets))
        setRunningAppIcon(QIcon(QPixmap::fromImage(icon)));
}

bool writeDockIcon(const QImage& image, const AppIconTargets& targets)
{
    const QByteArray png = targets.encodePng ? targets.encodePng(image) : fuzzleAppIconPng(image);
    if (png.isEmpty())
        return false;
    // Never a path relative to the root folder.
    if (targets.dockIconFolder.isEmpty())
        return true;
    // Errors are ignored: a missing file is the usual case, and whatever is left gets read.
    (void)removeOwnFile(targets.dockIconFolder + QLatin1Char('/') + DockIconFiles::icnsName());
    // Written whole under a temporary name and renamed over whatever is at the name, a link
    // included, so a reader never sees half a picture and nothing outside is written through.
    (void)writeOwnFile(targets.dockIconFolder + QLatin1Char('/') + DockIconFiles::pngName(), png);
    postDockIconChanged(targets.busAddress);
    return true;
}

} // namespace corvane::FuzzleAppIcon
