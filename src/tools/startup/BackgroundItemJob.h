#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// What the file of one background item says it runs.
struct BackgroundItemJob {
    QString label;
    std::optional<QString> executable; // the program, as written
    QStringList arguments; // every word of the command, the program first, when it has them
    QStringList associatedBundleIdentifiers;
    // The file itself says the item is not to be started.
    bool disabled = false;

    // A launchd property list: "Label" (text), "Program" (text, used when not empty), else the
    // first of "ProgramArguments" (texts only, else no program), "AssociatedBundleIdentifiers"
    // (one text or texts) and "Disabled" (true only as a Boolean true). None when the bytes are
    // no dictionary or "Label" is missing or no text.
    static std::optional<BackgroundItemJob> fromPropertyList(const QByteArray& bytes);

    // A service unit: the label is its file name; the program is the first word of the first
    // "ExecStart=" of its "[Service]" group, its "-@:+!" prefixes dropped.
    static BackgroundItemJob fromServiceUnit(const QString& fileName, const QByteArray& bytes);

    bool operator==(const BackgroundItemJob&) const = default;
};

} // namespace corvane
