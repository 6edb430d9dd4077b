/*
 * Keeps everything known about a permission kind in one compile-time table and answers all
 * questions from it. Texts for a kind are found by using its enum value as the row index, which a
 * static_assert on the row order makes valid. The opposite direction goes through
 * permissionKindTexts for stored values and through a scan of the rows for service names. The
 * service list for a scan is built from the same rows, so each name in it leads back to its kind.
 */
#include "tools/permissions/ApplicationPermissionKind.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

struct PermissionKindRow {
    ApplicationPermissionKind kind;
    // What toString writes and applicationPermissionKindFromString reads back; after a change,
    // texts written with the former value are no longer recognised.
    const char16_t* storedValue;
    const char16_t* title;
    const char16_t* detail;
    const char16_t* symbolName;
    // Must start with the prefix in tccServicePrefix, because resetServiceName cuts that many
    // characters off without comparing them.
    const char16_t* firstService;
    const char16_t* secondService; // null for every kind but photos
};

// A new kind needs a row at the position of its enum value, and the count raised both here and in
// allApplicationPermissionKinds.
constexpr std::array<PermissionKindRow, 11> permissionKindRows{{
    {ApplicationPermissionKind::accessibility, u"accessibility", u"Accessibility",
     u"Allows apps to control your Mac through accessibility features.", u"accessibility", u"kTCCServiceAccessibility",
     nullptr},
    {ApplicationPermissionKind::automation, u"automation", u"Automation",
     u"Allows apps to control other apps and use their functionality.", u"gearshape.2", u"kTCCServiceAppleEvents",
     nullptr},
    {ApplicationPermissionKind::camera, u"camera", u"Camera",
     u"Allows apps to capture video from your Mac\u2019s camera.", u"video.fill", u"kTCCServiceCamera", nullptr},
    {ApplicationPermissionKind::desktopFolder, u"desktopFolder", u"Desktop Folder",
     u"Allows apps to access files in your Desktop folder.", u"desktopcomputer",
     u"kTCCServiceSystemPolicyDesktopFolder", nullptr},
    {ApplicationPermissionKind::documentsFolder, u"documentsFolder", u"Documents Folder",
     u"Allows apps to access files in your Documents folder.", u"doc.fill", u"kTCCServiceSystemPolicyDocumentsFolder",
     nullptr},
    {ApplicationPermissionKind::downloadsFolder, u"downloadsFolder", u"Downloads Folder",
     u"Allows apps to access files in your Downloads folder.", u"arrow.down.circle.fill",
     u"kTCCServiceSystemPolicyDownloadsFolder", nullptr},
    {ApplicationPermissionKind::fullDiskAccess, u"fullDiskAccess", u"Full Disk Access",
     u"Allows apps to read protected data across your Mac.", u"internaldrive.fill", u"kTCCServiceSystemPolicyAllFiles",
     nullptr},
    {ApplicationPermissionKind::microphone, u"microphone", u"Microphone",
     u"Allows apps to capture audio from your Mac\u2019s microphone.", u"mic.fill", u"kTCCServiceMicrophone", nullptr},
    {ApplicationPermissionKind::networkVolumes, u"networkVolumes", u"Network Volumes",
     u"Allows apps to access network volumes available to your Mac.", u"network",
     u"kTCCServiceSystemPolicyNetworkVolumes", nullptr},
    {ApplicationPermissionKind::photos, u"photos", u"Photos", u"Allows apps to access your photo library.",
     u"photo.fill", u"kTCCServicePhotos", u"kTCCServicePhotosAdd"},
    {ApplicationPermissionKind::screenRecording, u"screenRecording", u"Screen Recording",
     u"Allows apps to record your screen and system audio.", u"rectangle.inset.filled.and.person.filled",
     u"kTCCServiceScreenCapture", nullptr},
}};

// With the automation and camera rows swapped, index 1 would hold a kind of value 2 and the build
// would stop. The check walks rows, not enumerators, so it does not notice a kind added at the end
// of the enum without a row.
constexpr bool permissionKindRowsInDeclarationOrder()
{
    for (std::size_t index = 0; index < permissionKindRows.size(); ++index) {
        if (static_cast<std::size_t>(permissionKindRows[index].kind) != index)
            return false;
    }
    return true;
}
static_assert(permissionKindRowsInDeclarationOrder(), "a kind's row is found by its value");

constexpr auto permissionKindTexts =
    enumTexts(permissionKindRows, &PermissionKindRow::kind, &PermissionKindRow::storedValue);

// The index is not range-checked: a number cast to the enum from outside the table would read past
// its end.
const PermissionKindRow& permissionKindRow(ApplicationPermissionKind kind)
{
    return permissionKindRows[static_cast<std::size_t>(kind)];
}

const QString& tccServicePrefix()
{
    static const QString prefix = QStringLiteral("kTCCService");
    return prefix;
}

} // namespace

// The array has static storage, so the returned reference stays valid for the whole run.
const std::array<ApplicationPermissionKind, 11>& allApplicationPermissionKinds()
{
    static constexpr std::array<ApplicationPermissionKind, 11> kinds = permissionKindTexts.values();
    return kinds;
}

QString toString(ApplicationPermissionKind kind)
{
    return permissionKindTexts.text(kind);
}

std::optional<ApplicationPermissionKind> applicationPermissionKindFromString(QStringView text)
{
    return permissionKindTexts.value(text);
}

QString title(ApplicationPermissionKind kind)
{
    return staticText(permissionKindRow(kind).title);
}

QString detail(ApplicationPermissionKind kind)
{
    return staticText(permissionKindRow(kind).detail);
}

QString symbolName(ApplicationPermissionKind kind)
{
    return staticText(permissionKindRow(kind).symbolName);
}

QStringList tccServices(ApplicationPermissionKind kind)
{
    const PermissionKindRow& row = permissionKindRow(kind);
    // The first service is there for every kind; the second is tested for null, so photos gives
    // two names and the others one.
    QStringList services{staticText(row.firstService)};
    if (row.secondService)
        services.append(staticText(row.secondService));
    return services;
}

// "kTCCServiceCamera" becomes "Camera". Only the first service counts, so photos gives "Photos"
// and its add-only service has no reset name here.
QString resetServiceName(ApplicationPermissionKind kind)
{
    return staticText(permissionKindRow(kind).firstService).mid(tccServicePrefix().size());
}

// Names must match exactly, letter case included. Either photos service leads to photos.
std::optional<ApplicationPermissionKind> applicationPermissionKindFromTCCService(QStringView service)
{
    for (const PermissionKindRow& row : permissionKindRows) {
        // The null test matters for an empty `service`: a view of a null pointer equals an empty
        // one, so without it the first row, accessibility, would match.
        if (service == QStringView(row.firstService)
            || (row.secondService && service == QStringView(row.secondService)))
            return row.kind;
    }
    return std::nullopt;
}

const QStringList& scannedServices()
{
    // Built on the first call and then shared. Eleven kinds give twelve names, as photos adds two.
    static const QStringList services = [] {
        QStringList all;
        for (const ApplicationPermissionKind kind : allApplicationPermissionKinds())
            all += tccServices(kind);
        return all;
    }();
    return services;
}

} // namespace corvane
