/*
 * Sorts a path under the first skip rule that fits it, or none. The one-argument form supplies the
 * current home folder and hands over to the other, which tests the Library by whole path and then
 * the remaining rules by path component. A component counts wherever it stands, above the scanned
 * folder as well as below it. The rules run in a fixed order, so a path that fits several gets the
 * earliest reason.
 */
#include "tools/photos/PhotoCandidateSkipReason.h"

#include "cleanup/StandardizedPath.h"

#include <QDir>
#include <QSet>
#include <QStringList>

namespace corvane {

namespace {

// Built once, on first use, and only read afterwards.
const QSet<QString>& photoPackageExtensions()
{
    static const QSet<QString> extensions{QStringLiteral("app"), QStringLiteral("framework"), QStringLiteral("bundle"),
                                          QStringLiteral("xcarchive"), QStringLiteral("photoslibrary")};
    return extensions;
}

const QSet<QString>& photoDeveloperFolderNames()
{
    static const QSet<QString> names{QStringLiteral(".dart_tool"), QStringLiteral("deriveddata"),
                                     QStringLiteral("node_modules"), QStringLiteral("pods"), QStringLiteral("build")};
    return names;
}

// The text after the last dot of a name; a name that only starts with a dot has none.
QStringView photoPathExtension(QStringView name)
{
    // "my.app" gives "app"; ".app" has its last dot at 0 and gives an empty text, so it is not
    // taken for a package.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.sliced(dot + 1) : QStringView();
}

// True when the names of the run stand next to each other, in order, anywhere in the path. A path
// shorter than the run never enters the loop.
bool photoPathContainsRun(const QStringList& components, std::initializer_list<QStringView> run)
{
    const qsizetype length = qsizetype(run.size());
    for (qsizetype start = 0; start + length <= components.size(); ++start) {
        qsizetype matched = 0;
        for (const QStringView part : run) {
            if (components[start + matched] != part)
                break;
            ++matched;
        }
        if (matched == length)
            return true;
    }
    return false;
}

bool isAppIconResourcePath(const QStringList& components)
{
    if (photoPathContainsRun(components, {u"web", u"icons"})
        || photoPathContainsRun(components, {u"windows", u"runner", u"resources"}))
        return true;
    const qsizetype res = components.indexOf(QStringLiteral("res"));
    if (res < 0 || res + 1 >= components.size())
        return false;
    // "res" alone is not enough: "res/mipmap-hdpi" is an icon place, "res/drawable" is not.
    const QString& next = components[res + 1];
    return next.startsWith(QStringLiteral("mipmap-")) || next == QStringLiteral("mipmap");
}

} // namespace

std::optional<PhotoCandidateSkipReason> photoCandidateSkipReason(const QString& path)
{
    return photoCandidateSkipReason(path, QDir::homePath());
}

std::optional<PhotoCandidateSkipReason> photoCandidateSkipReason(const QString& path, const QString& homePath)
{
    const QString standardized = standardizedPath(path);
    const QString library = standardizedPath(homePath + QStringLiteral("/Library"));
    // The added slash keeps a sibling such as "LibraryOld" out of the rule.
    if (standardized == library || standardized.startsWith(library + QLatin1Char('/')))
        return PhotoCandidateSkipReason::userLibrary;

    // Lowered once here, so that "DerivedData" matches the lower-case lists below.
    QStringList components = pathComponents(standardized);
    for (QString& component : components)
        component = component.toLower();

    for (const QString& component : components) {
        if (!photoPackageExtensions().contains(photoPathExtension(component).toString()))
            continue;
        // The whole path is searched again, so a Photos library wins over a package around it:
        // "x.app/y.photoslibrary" gives photosLibrary although "x.app" was met first.
        for (const QString& any : components) {
            if (any.endsWith(QStringLiteral(".photoslibrary")))
                return PhotoCandidateSkipReason::photosLibrary;
        }
        return PhotoCandidateSkipReason::package;
    }
    for (const QString& component : components) {
        if (component.endsWith(QStringLiteral(".xcassets")) || component.endsWith(QStringLiteral(".appiconset")))
            return PhotoCandidateSkipReason::assetCatalog;
    }
    for (const QString& component : components) {
        if (photoDeveloperFolderNames().contains(component))
            return PhotoCandidateSkipReason::developerFolder;
    }
    if (isAppIconResourcePath(components))
        return PhotoCandidateSkipReason::appIconResources;
    return std::nullopt;
}

} // namespace corvane
