/*
 * Answers questions about the host from small text files and folder listings below a root the
 * caller passes, so a prepared folder tree can stand in for the real one. Each reader gets its
 * text through the KernelFile helpers, parses it on its own and keeps no state between calls. The
 * readers of processor, uptime and memory facts return none rather than a partial or zero figure
 * when the text does not parse, while hostSystemName always ends with some name.
 */
#include "platform/system/HostFacts.h"

#include "platform/foundation/DecimalInteger.h"
#include "platform/system/KernelFile.h"

#include <QDir>

namespace corvane {

namespace {

// One value of an os-release file: "KEY=value", the value maybe in double or single quotes
// with backslash escapes inside double quotes.
std::optional<QString> osReleaseValue(const QByteArray& text, const QByteArray& key)
{
    for (const QByteArray& rawLine : text.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        // The '=' belongs to the match, so a longer key that merely begins with the wanted one, as
        // VERSION_ID does with VERSION, is passed over. The first matching line decides.
        if (!line.startsWith(key + '='))
            continue;
        QByteArray value = line.mid(key.size() + 1);
        if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') {
            value = value.mid(1, value.size() - 2);
        } else if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            QByteArray unescaped;
            for (qsizetype index = 1; index < value.size() - 1; ++index) {
                // The backslash is skipped and the character after it is taken literally. The
                // bound stops before the closing quote, so a backslash standing last inside the
                // quotes is kept as itself.
                if (value.at(index) == '\\' && index + 1 < value.size() - 1)
                    ++index;
                unescaped.append(value.at(index));
            }
            value = unescaped;
        }
        return QString::fromUtf8(value);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> readProcessorModelName(const QString& procRoot)
{
    const std::optional<QByteArray> cpuinfo = readKernelFile(procRoot + QStringLiteral("/cpuinfo"));
    if (!cpuinfo)
        return std::nullopt;
    for (const QByteArray& line : cpuinfo->split('\n')) {
        const qsizetype colon = line.indexOf(':');
        // The kernel pads the key with tabs before the colon, so it is trimmed before the
        // comparison.
        if (colon < 0 || line.left(colon).trimmed() != "model name")
            continue;
        const QString name = QString::fromUtf8(line.mid(colon + 1).simplified());
        return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    }
    return std::nullopt;
}

std::optional<double> readSystemUptime(const QString& procRoot)
{
    const std::optional<QByteArray> uptime = readKernelAttribute(procRoot + QStringLiteral("/uptime"));
    if (!uptime)
        return std::nullopt;
    bool ok = false;
    // The file holds two numbers, uptime and idle time; only the first is wanted.
    const double seconds = uptime->split(' ').value(0).toDouble(&ok);
    return ok && seconds >= 0 ? std::optional<double>(seconds) : std::nullopt;
}

std::optional<int> readActiveProcessorCount(const QString& sysRoot)
{
    const std::optional<QByteArray> online =
        readKernelAttribute(sysRoot + QStringLiteral("/devices/system/cpu/online"));
    if (!online || online->isEmpty())
        return std::nullopt;
    int count = 0;
    for (const QByteArray& range : online->split(',')) {
        const QList<QByteArray> ends = range.split('-');
        bool firstOk = false;
        bool lastOk = false;
        const int first = ends.value(0).toInt(&firstOk);
        // A part without a dash is a range of one: "0-3,6,8-9" adds 4, 1 and 2 and gives 7.
        const int last = ends.size() == 2 ? ends.at(1).toInt(&lastOk) : first;
        // One malformed or reversed part discards the whole count, since a sum without it would
        // look valid but be too low.
        if (!firstOk || (ends.size() == 2 && !lastOk) || ends.size() > 2 || last < first)
            return std::nullopt;
        count += last - first + 1;
    }
    return count;
}

std::optional<quint64> readInstalledMemoryBytes(const QString& sysRoot)
{
    const QString folder = sysRoot + QStringLiteral("/devices/system/memory");
    const std::optional<QByteArray> sizeText = readKernelAttribute(folder + QStringLiteral("/block_size_bytes"));
    if (!sizeText)
        return std::nullopt;
    bool ok = false;
    // The kernel writes this size in hexadecimal without a prefix: "8000000" is 134217728 bytes,
    // so 128 such blocks make 16 GiB.
    const quint64 blockSize = sizeText->toULongLong(&ok, 16);
    qsizetype blocks = 0;
    for (const QString& name :
         QDir(folder).entryList({QStringLiteral("memory*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        // Only "memory" followed by a number counts as a block; whether that block is online is
        // not looked at.
        if (decimalInteger(QStringView(name).mid(6)).value_or(-1) >= 0)
            ++blocks;
    }
    if (!ok || blockSize == 0 || blocks == 0)
        return std::nullopt;
    return blockSize * quint64(blocks);
}

QString hostSystemName(const QString& root)
{
    // The default root "/" becomes empty here, so the path is "/etc/os-release" and not
    // "//etc/os-release".
    const QString base = root.endsWith(QLatin1Char('/')) ? root.chopped(1) : root;
    for (const char* relative : {"/etc/os-release", "/usr/lib/os-release"}) {
        const std::optional<QByteArray> text = readKernelFile(base + QLatin1String(relative), 64 * 1024);
        if (!text)
            continue;
        const QString pretty = osReleaseValue(*text, "PRETTY_NAME").value_or(QString()).trimmed();
        const QString name = pretty.isEmpty() ? osReleaseValue(*text, "NAME").value_or(QString()).trimmed() : pretty;
        // Only an unreadable file leads on to the second path; a readable one that gives no name
        // ends the search with "Linux".
        if (name.isEmpty())
            break;
        // A pretty name without the version ("Example OS") gets it, as a plain name always does.
        const QString version = osReleaseValue(*text, "VERSION_ID").value_or(QString()).trimmed();
        if (version.isEmpty() || name.contains(version))
            return name;
        return name + QLatin1Char(' ') + version;
    }
    return QStringLiteral("Linux");
}

} // namespace corvane
