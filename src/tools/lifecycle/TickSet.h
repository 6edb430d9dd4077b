#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

namespace corvane {

// The identifiers of what the user ticked in a tool's list. Each change returns whether the
// ticks changed, so the view model announces only real changes; which items may be ticked at
// all is the tool's own rule, checked before it asks.
//
//     if (ticks_.toggle(item.id))
//         Q_EMIT selectionChanged();
//     // after a new result or a removal, the ticks of what is no longer listed go:
//     if (ticks_.keepOnlyListed(result.items, [](const Item& item) { return item.id; }))
//         Q_EMIT selectionChanged();
class TickSet {
public:
    TickSet() = default;
    explicit TickSet(QSet<QString> identifiers)
        : identifiers_(std::move(identifiers))
    {
    }

    const QSet<QString>& identifiers() const { return identifiers_; }
    bool contains(const QString& identifier) const { return identifiers_.contains(identifier); }
    int size() const { return static_cast<int>(identifiers_.size()); }
    bool isEmpty() const { return identifiers_.isEmpty(); }
    // In a stable order, for a page that lists them.
    QStringList sorted() const;

    bool toggle(const QString& identifier);
    bool setTicked(const QString& identifier, bool ticked);
    // Flips the identifier only when an item of `items` has it: a page's tick by id.
    template <typename Items, typename IdOf>
    bool toggleListed(const QString& identifier, const Items& items, IdOf idOf)
    {
        for (const auto& item : items) {
            if (idOf(item) == identifier)
                return toggle(identifier);
        }
        return false;
    }
    bool tick(QSet<QString> identifiers);
    bool untick(const QSet<QString>& identifiers);
    // A box over several items: unticks them all when all are ticked, else ticks them all.
    bool toggleAll(const QSet<QString>& identifiers);
    bool replace(QSet<QString> identifiers);
    bool clear();
    // Keeps only the ticks of what is still listed.
    bool keepOnly(const QSet<QString>& listed);
    template <typename Items, typename IdOf>
    bool keepOnlyListed(const Items& items, IdOf idOf)
    {
        QSet<QString> listed;
        for (const auto& item : items)
            listed.insert(idOf(item));
        return keepOnly(listed);
    }

    friend bool operator==(const TickSet&, const TickSet&) = default;

private:
    QSet<QString> identifiers_;
};

} // namespace corvane
