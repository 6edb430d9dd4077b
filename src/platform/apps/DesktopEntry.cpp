/*
 * Reads and rewrites desktop entry text line by line. Parsing and hiding share the same helpers
 * for headers and keys, so both agree on where the main group starts and which lines are its
 * Hidden key. Parsing undoes string escapes in the stored values; Exec is split into words only
 * when the program is asked for.
 */
#include "platform/apps/DesktopEntry.h"

#include "platform/process/CommandLineWords.h"

#include <QList>

namespace corvane {

namespace {

const QByteArray& desktopEntryGroup()
{
    static const QByteArray group = QByteArrayLiteral("[Desktop Entry]");
    return group;
}

bool isGroupHeader(const QByteArray& trimmed)
{
    return trimmed.startsWith('[') && trimmed.endsWith(']');
}

// The key of a "Key=Value" line, blanks around it dropped; empty for comments and other lines.
QByteArray keyOfEntryLine(const QByteArray& trimmed)
{
    if (trimmed.startsWith('#'))
        return {};
    const qsizetype equals = trimmed.indexOf('=');
    // The whole text before the first "=" is the key, so "Name[de]=Notizen" gives "Name[de]" and
    // does not match "Name".
    return equals < 0 ? QByteArray() : trimmed.left(equals).trimmed();
}

// Cuts at the first "=" only, so "Exec=env A=1 run" gives "env A=1 run". The callers have already
// found a key, so the line holds one.
QString valueOfEntryLine(const QByteArray& trimmed)
{
    return QString::fromUtf8(trimmed.mid(trimmed.indexOf('=') + 1).trimmed());
}

// The string escapes of desktop entry values: \s, \n, \t, \r and \\.
QString unescapedEntryValue(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype index = 0; index < value.size(); ++index) {
        const QChar character = value.at(index);
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (character != QLatin1Char('\\') || index + 1 == value.size()) {
            text += character;
            continue;
        }
        // Steps over the escaped character too, so an escaped backslash followed by "n" gives a
        // backslash and "n", not a newline. An unknown escape keeps its backslash for the later
        // word splitting.
        const QChar next = value.at(++index);
        if (next == QLatin1Char('s'))
            text += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            text += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            text += QLatin1Char('\t');
        else if (next == QLatin1Char('r'))
            text += QLatin1Char('\r');
        else if (next == QLatin1Char('\\'))
            text += QLatin1Char('\\');
        else
            text += QLatin1Char('\\') + QString(next);
    }
    return text;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(const QByteArray& contents)
{
    std::optional<DesktopEntry> entry;
    bool inGroup = false;
    for (const QByteArray& line : contents.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (isGroupHeader(trimmed)) {
            // Only the first such group counts, as a second one is an error in the file.
            inGroup = trimmed == desktopEntryGroup() && !entry;
            if (inGroup)
                entry.emplace();
            continue;
        }
        // Also guards the entry: the flag is set only together with creating it, so the
        // assignments below find a value.
        if (!inGroup)
            continue;
        const QByteArray key = keyOfEntryLine(trimmed);
        if (key == "Name")
            entry->name = unescapedEntryValue(valueOfEntryLine(trimmed));
        else if (key == "Exec")
            entry->exec = unescapedEntryValue(valueOfEntryLine(trimmed));
        else if (key == "Hidden")
            entry->hidden = valueOfEntryLine(trimmed) == QLatin1String("true");
    }
    return entry;
}

QString DesktopEntry::program() const
{
    const QStringList words = splitCommandLine(exec);
    return words.isEmpty() ? QString() : words.first();
}

std::optional<QByteArray> hiddenDesktopEntry(const QByteArray& contents)
{
    QList<QByteArray> lines = contents.split('\n');
    qsizetype header = -1;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QByteArray trimmed = lines.at(index).trimmed();
        if (header < 0) {
            if (trimmed == desktopEntryGroup())
                header = index;
            continue;
        }
        if (isGroupHeader(trimmed))
            break;
        // Stepping back makes the loop look next at the line that moved into this place, so two
        // Hidden lines in a row both go.
        if (keyOfEntryLine(trimmed) == "Hidden")
            lines.removeAt(index--);
    }
    if (header < 0)
        return std::nullopt;
    // Removals happened only below the header, so its index still holds. "[Desktop Entry]",
    // "Hidden=false", "Name=A" becomes "[Desktop Entry]", "Hidden=true", "Name=A".
    lines.insert(header + 1, QByteArrayLiteral("Hidden=true"));
    return lines.join('\n');
}

} // namespace corvane
