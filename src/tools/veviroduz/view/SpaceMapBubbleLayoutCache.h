#pragma once

#include "tools/veviroduz/view/BubbleField.h"

#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// What a packed bubble layout was made for: the folder, its slice ids in order and the view's size.
struct SpaceMapBubbleLayoutKey {
    QString path;
    QStringList ids;
    QSizeF size;

    bool operator==(const SpaceMapBubbleLayoutKey&) const = default;
};

size_t qHash(const SpaceMapBubbleLayoutKey& key, size_t seed = 0);

// The bubble layouts of the whole process, used on the GUI thread only. Bounded by emptying it
// when it holds more than 64 entries and another is stored; nothing else is evicted.
class SpaceMapBubbleLayoutCache {
public:
    static constexpr qsizetype capacity = 64;

    static SpaceMapBubbleLayoutCache& shared();

    std::optional<BubbleField> find(const SpaceMapBubbleLayoutKey& key) const;
    void store(const SpaceMapBubbleLayoutKey& key, const BubbleField& field);
    qsizetype count() const { return fields_.size(); }
    void clear() { fields_.clear(); }

private:
    QHash<SpaceMapBubbleLayoutKey, BubbleField> fields_;
};

} // namespace corvane
