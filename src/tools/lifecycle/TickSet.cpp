/*
 * Edits one set of identifiers and tells from each edit whether it changed anything. The bulk
 * edits only add or only remove, so comparing sizes suffices there; replacing compares the
 * contents.
 */
#include "tools/lifecycle/TickSet.h"

namespace corvane {

QStringList TickSet::sorted() const
{
    QStringList identifiers(identifiers_.cbegin(), identifiers_.cend());
    identifiers.sort();
    return identifiers;
}

bool TickSet::toggle(const QString& identifier)
{
    // The removal fails exactly when the identifier was not ticked, so one call both tests and
    // unticks.
    if (!identifiers_.remove(identifier))
        identifiers_.insert(identifier);
    return true;
}

bool TickSet::setTicked(const QString& identifier, bool ticked)
{
    if (ticked == identifiers_.contains(identifier))
        return false;
    return toggle(identifier);
}

bool TickSet::tick(QSet<QString> identifiers)
{
    // Read before the swap: with {a} ticked, ticking {a, b, c} swaps, unites to 3 and compares
    // with 1.
    const qsizetype before = identifiers_.size();
    // The larger set takes in the smaller: ticking thousands at once copies none of them.
    if (identifiers.size() > identifiers_.size())
        std::swap(identifiers_, identifiers);
    identifiers_.unite(identifiers);
    return identifiers_.size() != before;
}

bool TickSet::untick(const QSet<QString>& identifiers)
{
    const qsizetype before = identifiers_.size();
    identifiers_.subtract(identifiers);
    return identifiers_.size() != before;
}

bool TickSet::toggleAll(const QSet<QString>& identifiers)
{
    // An empty set counts as contained, so it goes to untick, which changes nothing and returns
    // false.
    return identifiers_.contains(identifiers) ? untick(identifiers) : tick(identifiers);
}

bool TickSet::replace(QSet<QString> identifiers)
{
    if (identifiers == identifiers_)
        return false;
    identifiers_ = std::move(identifiers);
    return true;
}

bool TickSet::clear()
{
    if (identifiers_.isEmpty())
        return false;
    identifiers_.clear();
    return true;
}

bool TickSet::keepOnly(const QSet<QString>& listed)
{
    const qsizetype before = identifiers_.size();
    identifiers_.intersect(listed);
    return identifiers_.size() != before;
}

} // namespace corvane
