#pragma once

#include <QList>
#include <QString>

namespace corvane {

enum class LFFolderColor;

// One Library place the leftover scan opens, as the idle page lists it.
struct LeftoverPlace {
    QString title;
    QString detail;
    QString folder;
    LFFolderColor color;

    bool operator==(const LeftoverPlace&) const = default;
};

// The ten places, in the order the page lists them; "Web data" stands for the WebKit, HTTP
// storage and cookie folders, so the ten cover all twelve places the scan opens.
QList<LeftoverPlace> leftoverPlaces();

} // namespace corvane
