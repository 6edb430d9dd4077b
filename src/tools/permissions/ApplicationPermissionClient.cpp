/*
 * Works out which application a privacy database client stands for and what to call it.
 * resolvePermissionClient splits on the client type: an identifier goes through the caller's
 * lookup, a path is climbed to its enclosing bundle by text alone. Only then is the bundle opened,
 * for its identifier and name, and if that fails the name is still built from the path.
 */
#include "tools/permissions/ApplicationPermissionClient.h"

#include "cleanup/StandardizedPath.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/foundation/PathText.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace corvane {

namespace {

// The root has no text after its slash, so it stands for itself. A trailing slash would give an
// empty piece, hence callers pass standardized paths.
QString lastPermissionPathComponent(const QString& path)
{
    if (path == QLatin1String("/"))
        return path;
    return path.section(QLatin1Char('/'), -1);
}

bool isPermissionApplicationFolderName(const QString& name)
{
    static const QString extension = QStringLiteral(".app");
    // A name that is only the extension has none.
    return name.size() > extension.size() && name.endsWith(extension, Qt::CaseInsensitive);
}

// "com.example.my_photoTool" gives "my_photoTool", then "my photoTool", then "my photo Tool". A
// run of capitals stays whole, as in "PDFViewer". An identifier that is empty or only dots has no
// pieces and is used as it is.
QString permissionNameFromIdentifier(const QString& identifier)
{
    const QStringList pieces = identifier.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QString name = pieces.isEmpty() ? identifier : pieces.last();
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    name.replace(QLatin1Char('-'), QLatin1Char(' '));
    static const QRegularExpression camelCaseJoint(QStringLiteral("([a-z0-9])([A-Z])"));
    return name.replace(camelCaseJoint, QStringLiteral("\\1 \\2"));
}

} // namespace

std::optional<QUrl> permissionClientApplicationURL(const QUrl& executableURL)
{
    QString path = executableURL.toLocalFile();
    // A URL that is not a local file has an empty path and ends here too.
    if (!QDir::isAbsolutePath(path))
        return std::nullopt;
    path = standardizedPath(path);
    // Climbs from the innermost folder, so a helper app nested in another app resolves to the
    // helper, not to the outer one.
    while (path != QLatin1String("/")) {
        if (isPermissionApplicationFolderName(lastPermissionPathComponent(path)))
            return QUrl::fromLocalFile(path);
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        // For "/usr" the slash is at 0, and cutting there would leave an empty path that never
        // equals "/", so the loop would not end.
        path = slash <= 0 ? QStringLiteral("/") : path.left(slash);
    }
    return std::nullopt;
}

QString permissionClientDisplayName(const std::optional<QUrl>& applicationURL, const QString& fallbackIdentifier)
{
    if (!applicationURL)
        return permissionNameFromIdentifier(fallbackIdentifier);
    const QString path = applicationURL->toLocalFile();
    if (const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(path)) {
        if (const QString display = bundle->info.displayName(); !display.isEmpty())
            return shownPathText(display);
        if (const QString name = bundle->info.bundleName(); !name.isEmpty())
            return shownPathText(name);
    }
    // Only the last extension is cut: "Tool 1.2.app" becomes "Tool 1.2".
    return shownPathText(QFileInfo(lastPermissionPathComponent(standardizedPath(path))).completeBaseName());
}

ResolvedPermissionClient resolvePermissionClient(const QString& client, qint64 clientType,
                                                 const RegisteredApplicationLookup& registered)
{
    ResolvedPermissionClient resolved;
    if (clientType == 0) {
        resolved.bundleIdentifier = client;
        // The lookup may be empty, and calling an empty std::function throws. The identifier is
        // kept even when no application is found.
        if (registered)
            resolved.applicationURL = registered(client);
        resolved.displayName = permissionClientDisplayName(resolved.applicationURL, client);
        return resolved;
    }
    // A path that is not absolute names no place on this machine: it keeps only its file name.
    if (!QDir::isAbsolutePath(client)) {
        resolved.displayName = permissionClientDisplayName(std::nullopt, client.section(QLatin1Char('/'), -1));
        return resolved;
    }
    const QString executable = standardizedPath(client);
    resolved.applicationURL = permissionClientApplicationURL(QUrl::fromLocalFile(executable));
    if (resolved.applicationURL) {
        const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(resolved.applicationURL->toLocalFile());
        // An unreadable bundle or one without an identifier leaves the field unset, so a set
        // identifier on this branch is never an empty string.
        if (bundle && !bundle->info.bundleIdentifier().isEmpty())
            resolved.bundleIdentifier = bundle->info.bundleIdentifier();
    }
    resolved.displayName =
        permissionClientDisplayName(resolved.applicationURL, lastPermissionPathComponent(executable));
    return resolved;
}

} // namespace corvane
