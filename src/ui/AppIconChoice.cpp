/*
 * Ties each icon choice to its texts and resource file, and applies a pick to the settings, the
 * running application and the Dock icon files. One constexpr table feeds the text lookups, and its
 * raw value serves both as the stored setting and as part of the resource file name. select()
 * stores the pick and, unless the mascot setting is on, calls install(), which sets the running
 * icon and then calls writeDockIcon(). Failed resource reads come back as empty optionals or null
 * images, on which install() falls back to the bundle's icon.
 */
#include "ui/AppIconChoice.h"

#include "platform/apps/IcnsImage.h"
#include "platform/foundation/DockIconFiles.h"
#include "platform/foundation/EnumText.h"
#include "platform/foundation/OwnFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/images/ImageSource.h"
#include "ui/DockIconSignal.h"
#include "ui/FuzzleAppIcon.h"
#include "ui/RunningAppIcon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>
#include <memory>

namespace corvane {
namespace {

// The largest size an icon file keeps.
constexpr int kAppIconPixelLimit = 1024;

struct AppIconChoiceRow {
    AppIconChoice choice;
    const char16_t* rawValue;
    const char16_t* title;
};

// Changing a raw value has two effects: settings that hold the old text read back as kraft, and
// resourceURL() looks for a differently named file. Titles are free of both ties.
constexpr AppIconChoiceRow kAppIconChoiceRows[] = {
    {AppIconChoice::kraft, u"zarid", u"Zarid"},
    {AppIconChoice::heroBands, u"hero-bands", u"Bands"},
    {AppIconChoice::exactHero, u"exact-hero", u"Website"},
    {AppIconChoice::pinkFolder, u"pink-folder", u"Pink folder"},
    {AppIconChoice::littleWindow, u"little-window", u"Little window"},
    {AppIconChoice::risograph, u"risograph", u"Risograph"},
    {AppIconChoice::blueFolder, u"blue-folder", u"Blue folder"},
    {AppIconChoice::whiteOnWhite, u"white-on-white", u"White on white"},
    {AppIconChoice::coolPaper, u"cool-paper", u"Cool paper"},
    {AppIconChoice::aurora, u"aurora", u"Aurora"},
    {AppIconChoice::film, u"film", u"Film"},
    {AppIconChoice::warmFilm, u"warm-film", u"Warm film"},
};

constexpr auto kAppIconChoiceRawValues =
    enumTexts(kAppIconChoiceRows, &AppIconChoiceRow::choice, &AppIconChoiceRow::rawValue);
constexpr auto kAppIconChoiceTitles =
    enumTexts(kAppIconChoiceRows, &AppIconChoiceRow::choice, &AppIconChoiceRow::title);
constexpr auto kAllAppIconChoices = kAppIconChoiceRawValues.values();

// Icon resources are small; anything larger is no icon of ours.
constexpr qint64 kMaxAppIconResourceBytes = 16 * 1024 * 1024;

// Gives the whole file or nothing: a file that is too large, cannot be opened or fails while being
// read yields nullopt, never a partial icon.
std::optional<QByteArray> readAppIconResource(const QString& path)
{
    QFile file(path);
    if (file.size() > kMaxAppIconResourceBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte past the limit, so a file that grew after the size check is noticed:
    // exactly 16 MiB passes, one byte more is refused.
    QByteArray bytes = file.read(kMaxAppIconResourceBytes + 1);
    if (bytes.size() > kMaxAppIconResourceBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

AppIconTargets AppIconTargets::forApplication(UserDefaults& defaults, const QString& home)
{
    // The values follow the member order of AppIconTargets, and encodePng keeps its default. Only
    // the address of defaults is kept, so the store must outlive the targets.
    return AppIconTargets{&defaults, QStringLiteral(":/corvane/appicons"),
                          home.isEmpty() ? QString() : DockIconFiles::folder(home), QString()};
}

AppIconTargets AppIconTargets::standard()
{
    return forApplication(UserDefaults::standard(), QDir::homePath());
}

namespace AppIconChoices {

std::span<const AppIconChoice> allCases()
{
    return kAllAppIconChoices;
}

QString rawValue(AppIconChoice choice)
{
    return kAppIconChoiceRawValues.text(choice);
}

std::optional<AppIconChoice> fromRawValue(QStringView text)
{
    return kAppIconChoiceRawValues.value(text);
}

QString title(AppIconChoice choice)
{
    return kAppIconChoiceTitles.text(choice);
}

AppIconChoice stored(const UserDefaults& defaults)
{
    const std::optional<QString> text = defaults.stringValue(choiceKey());
    return text ? fromRawValue(*text).value_or(AppIconChoice::kraft) : AppIconChoice::kraft;
}

std::optional<QString> resourceURL(AppIconChoice choice, const AppIconTargets& targets)
{
    // For heroBands and the bundled folder this gives
    // ":/corvane/appicons/AppIcon-hero-bands.icns".
    const QString path =
        targets.resourceFolder + QStringLiteral("/AppIcon-") + rawValue(choice) + QStringLiteral(".icns");
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

QImage image(AppIconChoice choice, const AppIconTargets& targets)
{
    const std::optional<QString> path = resourceURL(choice, targets);
    if (!path)
        return {};
    const std::optional<QByteArray> bytes = readAppIconResource(*path);
    if (!bytes)
        return {};
    // The bytes are decoded from memory, fitted to the pixel limit; when no source can be opened
    // from them, the null image lets install() choose its fallback.
    const std::unique_ptr<ImageSource> source = ImageSource::openBytes(largestPngInIcns(*bytes));
    return source ? source->decodeFitting(kAppIconPixelLimit) : QImage();
}

void select(AppIconChoice choice, const AppIconTargets& targets)
{
    // Stored before the mascot setting is touched, so that whoever reacts to that change already
    // reads the new pick.
    targets.defaults->setValue(choiceKey(), rawValue(choice));
    if (targets.defaults->boolValue(FuzzleAppIcon::matchFuzzleKey()).value_or(false)) {
        // The root view applies the icon when this setting changes.
        targets.defaults->setValue(FuzzleAppIcon::matchFuzzleKey(), false);
        // Going on to install() here would apply the same pick a second time.
        return;
    }
    install(choice, targets);
}

void install(AppIconChoice choice, const AppIconTargets& targets)
{
    // Without a picture of its own the application keeps the bundle's icon.
    const QImage picture = choice == AppIconChoice::kraft ? QImage() : image(choice, targets);
    // QPixmap belongs to the GUI thread, which ties install() and its callers to it as well.
    setRunningAppIcon(picture.isNull() ? QIcon(FuzzleAppIcon::bundleIconPath()) : QIcon(QPixmap::fromImage(picture)));
    writeDockIcon(choice, targets);
}

void writeDockIcon(AppIconChoice choice, const AppIconTargets& targets)
{
    // Never a path relative to the root folder.
    if (targets.dockIconFolder.isEmpty())
        return;
    const QString icnsPath = targets.dockIconFolder + QLatin1Char('/') + DockIconFiles::icnsName();
    const QString pngPath = targets.dockIconFolder + QLatin1Char('/') + DockIconFiles::pngName();
    // Errors are ignored: a missing file is the usual case, and whatever is left gets read.
    (void)removeOwnFile(icnsPath);
    (void)removeOwnFile(pngPath);
    // The resource's bytes are copied as they are, not re-encoded from the decoded picture. For
    // kraft, or when the resource is missing or unreadable, nothing is written, and the removals
    // above are what keep an earlier pick's icon from staying in use.
    if (choice != AppIconChoice::kraft) {
        if (const std::optional<QString> resource = resourceURL(choice, targets)) {
            // Written whole under a temporary name and renamed, so a reader never sees half an icon.
            if (const std::optional<QByteArray> bytes = readAppIconResource(*resource))
                (void)writeOwnFile(icnsPath, *bytes);
        }
    }
    // Posted last, so that a reader woken by the signal looks at the files after the removals and
    // the write.
    postDockIconChanged(targets.busAddress);
}

} // namespace AppIconChoices

} // namespace corvane
