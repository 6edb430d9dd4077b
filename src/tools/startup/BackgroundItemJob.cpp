/*
 * Reads what a background item runs from the bytes of its file, in one of two formats. A property
 * list is parsed into a dictionary and refused without a usable label, while a service unit gives
 * a job even when no command is found. Both paths take values by exact type or exact key, and the
 * file-local helpers do the list checking and the line joining.
 */
#include "tools/startup/BackgroundItemJob.h"

#include "platform/foundation/PropertyList.h"
#include "platform/process/CommandLineWords.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <utility>

namespace corvane {

namespace {

// A list whose every element is text, as texts; none for anything else.
std::optional<QStringList> textsOf(const QVariant& value)
{
    if (value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList texts;
    for (const QVariant& element : value.toList()) {
        // One element of another type rejects the whole list, so a command is never taken with a
        // word missing. An empty list passes and gives no texts.
        if (element.typeId() != QMetaType::QString)
            return std::nullopt;
        texts.append(element.toString());
    }
    return texts;
}

// The lines of a unit file with continuation lines joined and comments dropped.
QStringList logicalUnitLines(const QByteArray& bytes)
{
    QStringList lines;
    QString pending;
    bool continues = false;
    for (const QByteArray& raw : bytes.split('\n')) {
        // Trimming also drops a carriage return, so the backslash test below works on files with
        // Windows line ends.
        QString line = QString::fromUtf8(raw).trimmed();
        if (!continues && (line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))))
            continue;
        continues = line.endsWith(QLatin1Char('\\'));
        if (continues)
            line.chop(1);
        // A blank stands in for the line break, keeping words apart: "ExecStart=/bin/a\" followed
        // by "-v" becomes "ExecStart=/bin/a -v".
        pending += continues ? line + QLatin1Char(' ') : line;
        if (!continues)
            lines.append(std::exchange(pending, QString()));
    }
    // Reached with text when the last line itself ends in a backslash, leaving nothing to join it
    // with.
    if (!pending.isEmpty())
        lines.append(pending);
    return lines;
}

} // namespace

std::optional<BackgroundItemJob> BackgroundItemJob::fromPropertyList(const QByteArray& bytes)
{
    const std::optional<QVariant> root = parsePropertyList(bytes);
    if (!root || root->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap dictionary = root->toMap();
    const QVariant label = dictionary.value(QStringLiteral("Label"));
    if (label.typeId() != QMetaType::QString)
        return std::nullopt;

    BackgroundItemJob job;
    job.label = label.toString();
    const QVariant program = dictionary.value(QStringLiteral("Program"));
    const auto arguments = dictionary.constFind(QStringLiteral("ProgramArguments"));
    const std::optional<QStringList> argumentTexts =
        arguments == dictionary.cend() ? std::nullopt : textsOf(arguments.value());
    if (program.typeId() == QMetaType::QString && !program.toString().isEmpty())
        job.executable = program.toString();
    else if (argumentTexts && !argumentTexts->isEmpty())
        job.executable = argumentTexts->first();
    // Kept whole even when "Program" gave the executable, so the first argument and the executable
    // may differ.
    if (argumentTexts)
        job.arguments = *argumentTexts;

    const QVariant associated = dictionary.value(QStringLiteral("AssociatedBundleIdentifiers"));
    if (associated.typeId() == QMetaType::QString)
        job.associatedBundleIdentifiers = {associated.toString()};
    else if (const std::optional<QStringList> identifiers = textsOf(associated))
        job.associatedBundleIdentifiers = *identifiers;
    const QVariant disabled = dictionary.value(QStringLiteral("Disabled"));
    job.disabled = disabled.typeId() == QMetaType::Bool && disabled.toBool();
    return job;
}

BackgroundItemJob BackgroundItemJob::fromServiceUnit(const QString& fileName, const QByteArray& bytes)
{
    BackgroundItemJob job;
    job.label = fileName;
    bool inService = false;
    for (const QString& line : logicalUnitLines(bytes)) {
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header switches this off again, so an "ExecStart" outside
            // "[Service]" is not read.
            inService = line == QLatin1String("[Service]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The whole key is compared, so "ExecStartPre=" does not count, while blanks before the
        // equals sign do no harm.
        if (!inService || equals < 0 || line.left(equals).trimmed() != QLatin1String("ExecStart"))
            continue;
        QStringView command = QStringView(line).mid(equals + 1).trimmed();
        // Prefixes can be stacked: "-@/bin/a" loses "-" and then "@", leaving "/bin/a".
        while (!command.isEmpty() && QStringView(u"-@:+!").contains(command.front()))
            command = command.mid(1);
        const QStringList words = splitCommandLine(command);
        // "ExecStart=" alone clears the commands before it; the next one counts.
        if (words.isEmpty())
            continue;
        job.executable = words.first();
        job.arguments = words;
        break;
    }
    return job;
}

} // namespace corvane
