#pragma once

#include "navigation/AppRoute.h"

#include <QList>
#include <QString>

namespace corvane {

struct SmartScanCheckups;

// One pill of the "also worth a look" row: it names an issue and opens the tool for it.
struct CheckupPill {
    enum class Kind { health, updates };

    Kind kind;
    QString symbol; // system symbol name
    QString text;
    AppRoute route;

    bool operator==(const CheckupPill&) const = default;
};

// The health pill when Mac Health has issues, then the updates pill when some app has an
// update; none when there is nothing to point at.
QList<CheckupPill> checkupPills(const SmartScanCheckups& checkups);

} // namespace corvane
