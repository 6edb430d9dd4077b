#pragma once

#include "ui/ColorMath.h"
#include "ui/Fuzzle.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

class QImage;

namespace corvane {

struct AppIconTargets;
class UserDefaults;

// The application's icon and the stored settings that choose it, and the mascot drawn as an
// app icon.
namespace FuzzleAppIcon {

// The mascot icon's looks, in the order the settings list them.
enum class Look { tinted, flat, twoTone, glass, sticker, halo, fluted, hologram };

inline QString matchFuzzleKey()
{
    return QStringLiteral("appIcon.matchFuzzle");
}
inline QString lookKey()
{
    return QStringLiteral("appIcon.style");
}
inline QString fuzzleStyleKey()
{
    return ::corvane::fuzzleStyleKey();
}

std::span<const Look> allLooks();
// The stored text ("twoTone"); reading one back is an exact match, anything else is no look.
QString rawValue(Look look);
std::optional<Look> lookFromRawValue(QStringView text);
// "Two-tone".
QString title(Look look);
// The stored look, tinted when none is stored or the text names none.
Look storedLook(const UserDefaults& defaults);

// The icon's two colours per mascot style: the head's and the band's, where the duster, which
// has no head, takes its first puff's.
Rgb baseHex(FuzzleStyle style);
Rgb deepHex(FuzzleStyle style);
// The opaque colour t of the way from the colour to white.
QColor lighten(Rgb hex, qreal t);
// The halo's glow: the base colour, or a soft violet where the base is too dark to glow.
Rgb haloGlowHex(FuzzleStyle style);

// Whether a change of the key may change the icon.
bool isSettingKey(const QString& key);

// The icon the application ships with.
QString bundleIconPath();

// The side of the mascot icon, in pixels.
constexpr int renderedSide = 1024;

// Installs what the settings say. With the mascot icon off, that is the stored ready-made
// choice; with it on, the mascot in the stored style and look, drawn at 1024 by 1024. Either
// way the window icon is set, the Dock icon files are rewritten and the change is posted, at
// every launch. GUI thread.
void apply();
void apply(const AppIconTargets& targets);

// Writes the picture as "DockIcon.png" in place of either Dock icon file and posts the change.
// The picture is encoded first: when that fails nothing is removed, written or posted, and the
// result is false. File errors are ignored, as the change signal tells readers to look at
// whatever is there.
bool writeDockIcon(const QImage& image, const AppIconTargets& targets);

} // namespace FuzzleAppIcon

} // namespace corvane
