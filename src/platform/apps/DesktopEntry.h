#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// The keys of a desktop entry file's "[Desktop Entry]" group that say what starts at login.
struct DesktopEntry {
    QString name; // "Name", unlocalized; empty when absent
    QString exec; // "Exec", string escapes undone; empty when absent
    bool hidden = false; // "Hidden=true": the entry counts as deleted

    // None when the text holds no "[Desktop Entry]" group.
    static std::optional<DesktopEntry> parse(const QByteArray& contents);

    // The first word of Exec, the program it runs; empty without one.
    QString program() const;

    bool operator==(const DesktopEntry&) const = default;
};

// The same file with "Hidden=true" as the first key of its "[Desktop Entry]" group and any
// other "Hidden" key of that group dropped; every other line stays as it was. None when the
// text holds no such group.
std::optional<QByteArray> hiddenDesktopEntry(const QByteArray& contents);

} // namespace corvane
