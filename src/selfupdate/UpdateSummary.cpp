#include "selfupdate/UpdateSummary.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>

namespace corvane {

namespace {

constexpr qsizetype longestLine = 110;
constexpr qsizetype keptWhenCut = 107;

QString trimmedOfSpacesAndTabs(const QString& line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(line.at(start)))
        ++start;
    while (end > start && blank(line.at(end - 1)))
        --end;
    return line.mid(start, end - start);
}

// Characters as people see them (an emoji or a letter with its accent is one), so a cut never
// splits one in half. The positions after each of them, in order.
QList<qsizetype> characterEnds(const QString& text)
{
    QList<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary())
        ends.append(end);
    return ends;
}

} // namespace

QString defaultUpdateSummary()
{
    return QStringLiteral("A few improvements and fixes.");
}

QString updateSummary(const std::optional<QString>& description)
{
    if (!description)
        return defaultUpdateSummary();

    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    // Every kind of line end, "\r\n" from a feed written elsewhere included.
    static const QRegularExpression lineEnd(QStringLiteral("[\\n\\r\\x{0B}\\x{0C}\\x{85}\\x{2028}\\x{2029}]"));
    QString text = *description;
    text.replace(QStringLiteral("<li>"), QStringLiteral("\n"));
    text.replace(tag, QStringLiteral(" "));

    QString first;
    for (const QString& rawLine : text.split(lineEnd)) {
        // One pass: three spaces become two, as a single left-to-right replacement does.
        const QString line = trimmedOfSpacesAndTabs(rawLine).replace(QStringLiteral("  "), QStringLiteral(" "));
        if (!line.isEmpty()) {
            first = line;
            break;
        }
    }
    if (first.isEmpty())
        return defaultUpdateSummary();

    const QList<qsizetype> ends = characterEnds(first);
    if (ends.size() > longestLine)
        first = first.left(ends.at(keptWhenCut - 1)) + QStringLiteral("…");
    if (first.endsWith(QLatin1Char('.')) || first.endsWith(QStringLiteral("…")))
        return first;
    return first + QLatin1Char('.');
}

} // namespace corvane
