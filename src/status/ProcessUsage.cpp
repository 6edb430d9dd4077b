/*
 * Derives a process label by removing the group's name and trimming both ends.
 */
#include "status/ProcessUsage.h"

namespace corvane {

std::optional<QString> processUsageDetail(const QString& busiestName, const QString& groupName)
{
    if (busiestName == groupName)
        return std::nullopt;
    QString rest = busiestName;
    if (!groupName.isEmpty())
        rest.remove(groupName, Qt::CaseSensitive);
    const auto isTrimmed = [](QChar character) { return character.isSpace() || character.isPunct(); };
    qsizetype first = 0;
    qsizetype last = rest.size();
    while (first < last && isTrimmed(rest.at(first)))
        ++first;
    while (last > first && isTrimmed(rest.at(last - 1)))
        --last;
    // "Mail (Mail)" in "Mail" leaves " ()", which is trimmed away entirely, so there is no detail
    // to show.
    if (first == last)
        return std::nullopt;
    return rest.mid(first, last - first).toLower();
}

} // namespace corvane
