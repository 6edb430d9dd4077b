/*
 * Compares the entries of a fixed set of Library folders with the names an application goes by and
 * returns the paths that match. The search lists one folder at a time and hands each entry's name
 * to the name test, which derives the application's names anew from its descriptor. Both sides of
 * a comparison go through the same folding, so they must not be compared in raw form. No state is
 * kept between calls.
 */
#include "tools/applications/ApplicationNamedPlaces.h"

#include "tools/applications/FolderChildren.h"
#include "tools/applications/InstalledApplicationDescriptor.h"

#include <algorithm>

namespace corvane::application_named_places {

namespace {

// The folders of the Library where applications keep data under a name of their choosing.
constexpr const char16_t* dataFolders[] = {
    u"Application Support",
    u"Caches",
    u"Containers",
    u"Preferences",
    u"Saved Application State",
    u"WebKit",
    u"HTTPStorages",
    u"Cookies",
    u"Logs",
    u"Application Scripts",
    u"LaunchAgents",
};

// A shorter word would match too much that is not the application's.
constexpr qsizetype shortestFirstWord = 4;

// Composes before folding case, so an accented letter stored as a base letter plus a combining
// mark equals the same letter stored as one character.
QString folded(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// Without a separator the search ends at `cend()` and the whole name is returned. A name that
// starts with a separator gives an empty word, which the length test in `carriesApplicationName`
// then rejects.
QString firstWord(const QString& name)
{
    const auto boundary = std::find_if(name.cbegin(), name.cend(), [](QChar character) {
        return character == u' ' || character == u'.' || character == u'-' || character == u'_';
    });
    return name.left(boundary - name.cbegin());
}

QStringList applicationNames(const InstalledApplicationDescriptor& application)
{
    QString bundleName = application.bundleURL.section(QLatin1Char('/'), -1);
    if (bundleName.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
        bundleName.chop(4);
    QStringList names;
    for (const QString& name : {bundleName, application.displayName}) {
        const QString shown = folded(name.trimmed());
        // An empty name must be dropped, since every entry name starts with the empty text and
        // would match. When both names fold to the same text, one is kept.
        if (!shown.isEmpty() && !names.contains(shown))
            names.append(shown);
    }
    return names;
}

} // namespace

bool carriesApplicationName(const QString& entryName, const InstalledApplicationDescriptor& application)
{
    const QString entry = folded(entryName);
    for (const QString& name : applicationNames(application)) {
        if (entry.startsWith(name))
            return true;
        const QString word = firstWord(name);
        // For "zoom.us" the word is "zoom", 4 characters, so "zoominstall.log" matches here
        // although it does not start with the full name.
        if (word.size() >= shortestFirstWord && entry.startsWith(word))
            return true;
    }
    return false;
}

QStringList find(const QString& libraryRoot, const InstalledApplicationDescriptor& application)
{
    QStringList places;
    for (const char16_t* folder : dataFolders) {
        const QString data = libraryRoot + QLatin1Char('/') + QString::fromUtf16(folder);
        // Every entry, a link whose target is gone too, named by its bytes.
        QList<FolderChild> children;
        if (listFolderChildren(data, HiddenEntries::skip, &children) != 0)
            continue;
        for (const FolderChild& child : children) {
            if (carriesApplicationName(child.name, application))
                places.append(data + QLatin1Char('/') + child.name);
        }
    }
    // Sorting the full paths makes the result independent of the order in which the folders were
    // listed.
    std::sort(places.begin(), places.end());
    return places;
}

} // namespace corvane::application_named_places
