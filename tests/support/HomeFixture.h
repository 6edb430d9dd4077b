#pragma once

#include "support/TemporaryDirectory.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <optional>
#include <utility>

class QDateTime;

namespace corvane::test {

// Ordered keys and values of a property list dictionary. Values may be QString,
// bool, integers, double, QByteArray (data), QStringList, QVariantList or
// QVariantMap (nested dictionary).
using PlistEntries = QList<std::pair<QString, QVariant>>;

// The XML property-list text of a dictionary, in the given key order.
QByteArray plistXml(const PlistEntries& entries);

// One application bundle to build.
struct AppBundleDescription {
    QString name; // "Notes" makes "Notes.app"
    QString bundleIdentifier; // "com.example.notes"
    QString shortVersion = QStringLiteral("1.0");
    QString version = QStringLiteral("1");
    QString executable; // empty: the name
    QString iconFile; // empty: no icon; "AppIcon" makes Resources/AppIcon.icns
    QByteArray script; // empty: a script that runs until it is terminated
    PlistEntries extraInfo; // more Info.plist keys, after the standard ones
    QString parentFolder; // empty: the fixture's Applications folder
};

// A temporary macOS-shaped file system for tests:
//   <root>/Applications                       application bundles
//   <root>/Users/tester                       the home folder, with Library/…, Desktop, …
// Every helper takes paths relative to the home folder (or absolute paths inside the
// root) and returns the absolute path it made. Paths are path texts (pathText), made by their
// bytes, so a name need not be UTF-8 (see latin1Name). Failures throw std::runtime_error.
class HomeFixture {
public:
    HomeFixture();

    QString rootPath() const;
    QString homePath() const;
    QString applicationsPath() const;
    QString libraryPath(const QString& relative = {}) const;

    // Absolute paths pass through; anything else is taken relative to the home folder.
    QString path(const QString& relative) const;

    QString addDirectory(const QString& relative) const;
    QString addFile(const QString& relative, const QByteArray& contents = {}) const;

    enum class Allocation { Real, Sparse };
    // A file of `size` bytes: Real writes them (all `fill`), Sparse only sets the
    // length, so the file takes (almost) no blocks.
    QString addFile(const QString& relative, qint64 size, Allocation allocation, char fill = 'x') const;

    // Returns the bundle's path ("…/Name.app").
    QString addApplication(const AppBundleDescription& appInfo) const;

    // ~/Library/LaunchAgents/<label>.plist with Label, ProgramArguments and RunAtLoad.
    QString addLaunchAgent(const QString& label, const QStringList& programArguments, bool runAtLoad = true) const;

    // `target` is stored as given, so it may be relative, absolute or missing.
    QString addSymlink(const QString& relative, const QString& target) const;
    QString addHardLink(const QString& relative, const QString& existing) const;

    // Files and folders alike; a link is followed. Times before 1970 are refused.
    void setModificationTime(const QString& relative, const QDateTime& time) const;
    // Both times of a file or folder (of a link itself, never its target), to the second.
    void setTimes(const QString& relative, const QDateTime& accessed, const QDateTime& modified) const;

    // The home folders a fresh account has.
    static const QStringList& standardFolders();

private:
    TemporaryDirectory root_;
};

// The path text of a name whose bytes are the Latin-1 of `name`, which are not UTF-8 where it
// holds a letter beyond ASCII: "café" names the bytes 63 61 66 E9.
QString latin1Name(QStringView name);

// Sets an environment variable for a scope and puts the old value (or its absence)
// back on the way out.
class ScopedEnvironmentVariable {
public:
    // An empty optional unsets the variable for the scope.
    ScopedEnvironmentVariable(QByteArray name, const std::optional<QByteArray>& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    QByteArray name_;
    std::optional<QByteArray> previous_;
};

// Points HOME at the fixture for a scope. The XDG base folders are unset too, so
// that the standard data, cache, config and state locations also fall inside it
// instead of escaping to the real account's.
class ScopedHome {
public:
    explicit ScopedHome(const QString& home);

private:
    ScopedEnvironmentVariable home_;
    ScopedEnvironmentVariable dataHome_;
    ScopedEnvironmentVariable cacheHome_;
    ScopedEnvironmentVariable configHome_;
    ScopedEnvironmentVariable stateHome_;
};

} // namespace corvane::test
