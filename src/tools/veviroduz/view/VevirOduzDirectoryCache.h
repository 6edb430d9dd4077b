#pragma once

#include "tools/veviroduz/VevirOduzItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The finished listings of the folders loaded last, by relative path: a folder whose live
// listing finished is stored at the end of the order, and past the limit the listing stored
// longest ago goes. Reading does not count as use. GUI thread.
class VevirOduzDirectoryCache {
public:
    static constexpr qsizetype maximumCachedDirectoryCount = 64;

    std::optional<QList<VevirOduzItem>> items(const QString& path) const;
    void store(QList<VevirOduzItem> items, const QString& path);
    // Drops a folder's listing, so it is read again; its place in the order stays until it ages
    // out, and dropping a folder that is not held does nothing.
    void remove(const QString& path);
    void clear();

    // Oldest first.
    const QStringList& order() const { return order_; }

private:
    QHash<QString, QList<VevirOduzItem>> items_;
    QStringList order_;
};

} // namespace corvane
