#pragma once

#include "navigation/AppRoute.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// One group of routes in the sidebar.
struct NavigationSection {
    std::optional<QString> title;
    QList<AppRoute> routes;

    // The title, or for an untitled section its routes' stored values joined together.
    QString identity() const;

    // The sidebar's sections in their fixed order, without the hidden routes; a section left
    // with no route is dropped.
    static QList<NavigationSection> sections(const QSet<AppRoute>& hiding = {});

    bool operator==(const NavigationSection&) const = default;
};

} // namespace corvane
