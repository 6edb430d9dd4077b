#pragma once

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <span>

class QImage;

namespace corvane {

class UserDefaults;

// The ready-made app icons, in the order the settings list them. kraft is the bundle's own
// icon, Zarid: it is never installed from a resource.
enum class AppIconChoice {
    kraft,
    heroBands,
    exactHero,
    pinkFolder,
    littleWindow,
    risograph,
    blueFolder,
    whiteOnWhite,
    coolPaper,
    aurora,
    film,
    warmFilm,
};

// Where an icon choice is looked up, stored, written and announced. The standard one is the
// application's; tests point every member into a folder and a bus of their own.
struct AppIconTargets {
    UserDefaults* defaults = nullptr;
    QString resourceFolder; // holding "AppIcon-<raw value>.icns"
    // Where the Dock icon files go. Empty in a process that keeps none (one hosted by tests):
    // then nothing is removed, written or posted.
    QString dockIconFolder;
    QString busAddress; // empty: the session bus
    // Encodes a picture as PNG, empty when it cannot; none: Qt's PNG writer.
    std::function<QByteArray(const QImage&)> encodePng = nullptr;

    // The bundled icons and the Dock icon folder under `home` (none for an empty home).
    static AppIconTargets forApplication(UserDefaults& defaults, const QString& home);
    // The standard settings store and the user's home folder.
    static AppIconTargets standard();
};

namespace AppIconChoices {

inline QString choiceKey()
{
    return QStringLiteral("appIcon.choice");
}

std::span<const AppIconChoice> allCases();

// The stored text; reading one back is an exact, case-sensitive match of the twelve.
QString rawValue(AppIconChoice choice);
std::optional<AppIconChoice> fromRawValue(QStringView text);

QString title(AppIconChoice choice);

// The stored choice, kraft when none is stored or the text names none.
AppIconChoice stored(const UserDefaults& defaults);

// The icon resource of the choice, looked up for kraft too; none when there is no such resource.
std::optional<QString> resourceURL(AppIconChoice choice, const AppIconTargets& targets = AppIconTargets::standard());

// The widest PNG picture of the resource; a null image when there is none or it cannot be read.
QImage image(AppIconChoice choice, const AppIconTargets& targets = AppIconTargets::standard());

// The user's pick: stored, then installed, unless the mascot icon was on, in which case it is
// only switched off and whoever watches that setting installs the pick. GUI thread.
void select(AppIconChoice choice, const AppIconTargets& targets = AppIconTargets::standard());

// Makes the choice the running application's icon and rewrites the Dock icon files. GUI thread.
void install(AppIconChoice choice, const AppIconTargets& targets = AppIconTargets::standard());

// Removes both Dock icon files, writes the resource as "DockIcon.icns" for a choice other than
// kraft, and posts the change signal in every case. File errors are ignored: the signal tells
// readers to look at whatever is there.
void writeDockIcon(AppIconChoice choice, const AppIconTargets& targets = AppIconTargets::standard());

} // namespace AppIconChoices

} // namespace corvane
