#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

class SystemLocations;

// The applications that open when the user logs in, as this host keeps them: the desktop
// entries of the user's autostart folder over those of the system's, where a user entry hides
// the system entry of its name and an entry with "Hidden=true" counts as deleted. An entry
// stands for the application bundle its program lies in, else for itself. Taking an entry off
// writes a user entry of its name with "Hidden=true", so a system entry is hidden, never
// changed. Immutable; any thread.
class AutostartLoginItemList {
public:
    // Writes a whole file at a path; 0 or the system's error.
    using WriteEntry = std::function<int(const QString& path, const QByteArray& contents)>;

    // One entry that starts something at login.
    struct Item {
        QString fileName; // "notes.desktop"
        QString entryPath; // the file read: the user's entry of that name, else the system's
        QString resolvedPath; // the bundle enclosing the entry's program, else entryPath
        QByteArray contents; // as read

        bool operator==(const Item&) const = default;
    };

    // Entries larger than this are not read.
    static constexpr qint64 entrySizeLimit = 1 << 20;

    // Writes through writeOwnFile, which replaces a link at the name and never writes through it.
    AutostartLoginItemList(QString userFolder, QString systemFolder, WriteEntry write = {});

    // The user's folder ("$XDG_CONFIG_HOME/autostart", else "~/.config/autostart") over the
    // system's ("/etc/xdg/autostart" as `system` places it).
    static AutostartLoginItemList host(const QString& home, const SystemLocations& system);

    const QString& userFolder() const { return userFolder_; }
    const QString& systemFolder() const { return systemFolder_; }

    // The entries in file-name order; none when a folder that exists cannot be listed. An
    // entry that cannot be read or holds no "[Desktop Entry]" group is left out.
    std::optional<QList<Item>> snapshot() const;

    // Hides the item's entry: 0, or the system's error.
    int remove(const Item& item) const;

private:
    QString userFolder_;
    QString systemFolder_;
    WriteEntry write_;
};

} // namespace corvane
