#include "selfupdate/UpdateVersion.h"

#include <QList>
#include <QString>

namespace corvane {

namespace {

struct VersionComponent {
    enum class Kind { number, text } kind;
    QString text; // digits without leading zeros, or the letters
};

// Runs of digits and runs of letters; separators (".", "-", "+", "_", spaces) only split.
QList<VersionComponent> componentsOf(const QString& version)
{
    QList<VersionComponent> components;
    qsizetype index = 0;
    while (index < version.size()) {
        const QChar c = version.at(index);
        if (c.isDigit()) {
            qsizetype end = index;
            while (end < version.size() && version.at(end).isDigit())
                ++end;
            QString digits = version.mid(index, end - index);
            while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
                digits.remove(0, 1);
            components.append({VersionComponent::Kind::number, digits});
            index = end;
        } else if (c.isLetter()) {
            qsizetype end = index;
            while (end < version.size() && version.at(end).isLetter())
                ++end;
            components.append({VersionComponent::Kind::text, version.mid(index, end - index).toLower()});
            index = end;
        } else {
            ++index;
        }
    }
    return components;
}

// Numbers of any length compare by value: first by digit count, then digit by digit.
int compareNumbers(const QString& left, const QString& right)
{
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    return left.compare(right);
}

// How a version that has run out compares with the rest of a longer one: trailing zeros add
// nothing, a letter run makes the longer one a pre-release, another number makes it newer.
int compareWithNothing(const QList<VersionComponent>& rest)
{
    for (const VersionComponent& component : rest) {
        if (component.kind == VersionComponent::Kind::text)
            return 1;
        if (component.text != QLatin1String("0"))
            return -1;
    }
    return 0;
}

} // namespace

int compareUpdateVersions(const QString& left, const QString& right)
{
    const QList<VersionComponent> a = componentsOf(left);
    const QList<VersionComponent> b = componentsOf(right);
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype index = 0; index < common; ++index) {
        const VersionComponent& x = a.at(index);
        const VersionComponent& y = b.at(index);
        if (x.kind != y.kind)
            return x.kind == VersionComponent::Kind::number ? 1 : -1; // "2.0.1" is newer than "2.0b"
        const int order =
            x.kind == VersionComponent::Kind::number ? compareNumbers(x.text, y.text) : x.text.compare(y.text);
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    if (a.size() > b.size())
        return -compareWithNothing(a.mid(common));
    if (b.size() > a.size())
        return compareWithNothing(b.mid(common));
    return 0;
}

} // namespace corvane
