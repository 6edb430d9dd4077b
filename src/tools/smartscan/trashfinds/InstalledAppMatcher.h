#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

class SystemLocations;

// Tells which installed app a downloaded installer belongs to, from names alone: the
// installer's file name is cut down to the words that name the product, both sides are
// reduced to keys of letters and numbers, and an app is sought whose key is the installer's
// exactly, else one whose name begins with the installer's words.
class InstalledAppMatcher {
public:
    struct App {
        QString key;
        QString name; // as collected, the bundle's name without ".app"

        bool operator==(const App&) const = default;
    };

    InstalledAppMatcher() = default;
    // Names whose key is empty are left out; duplicates stay, in the order given.
    explicit InstalledAppMatcher(const QStringList& appNames);

    // The apps of "/Applications" and then of the home folder's "Applications", each folder
    // with its direct subfolders.
    static InstalledAppMatcher installedIn(const SystemLocations& system, const QString& home);
    // The names of the app bundles in the folder and in its direct subfolders, in listing
    // order; hidden entries are skipped and no bundle is opened. Nothing when the folder
    // cannot be listed.
    static QStringList collectAppNames(const QString& folder);

    // Lower-cased, letters, marks and numbers only: "Visual Studio Code" is
    // "visualstudiocode".
    static QString matchingKey(const QString& text);
    // The words of an installer's name before its first version, platform or noise word:
    // "Slack-4.41.105-macOS.dmg" is "Slack". Empty when the first word already is one.
    static QString baseName(const QString& fileName);
    // The keys of the name's first word, first two words and so on: "zoom.us" gives "zoom"
    // and "zoomus".
    static QStringList wordPrefixKeys(const QString& appName);

    // The name of the first app whose key is the installer's, else of the first whose name
    // begins with the installer's whole words; none when neither is installed.
    std::optional<QString> installedAppName(const QString& fileName) const;

    const QList<App>& apps() const { return apps_; }

    bool operator==(const InstalledAppMatcher&) const = default;

private:
    QList<App> apps_;
};

// A name's path extension as the platform's file names have it: the text after the last
// ".", none when that dot begins the name (a hidden name has no extension).
QString pathExtensionOfName(const QString& name);
// The name without that extension and its dot.
QString deletingPathExtensionOfName(const QString& name);

} // namespace corvane
