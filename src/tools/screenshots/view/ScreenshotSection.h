#pragma once

#include "tools/screenshots/ScreenshotConfidence.h"
#include "tools/screenshots/ScreenshotItem.h"
#include "tools/screenshots/ScreenshotSortOption.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QLocale;

namespace corvane {

// One titled group of the shown screenshots; its title is also its identity.
struct ScreenshotSection {
    QString title;
    QList<ScreenshotItem> items; // in shown order
    qint64 bytes = 0; // the potential bytes of `items`
    QStringList selectableIdentifiers; // the ids of the items that are not cloud-only, in order

    ScreenshotSection(QString title, QList<ScreenshotItem> items);

    bool operator==(const ScreenshotSection&) const = default;
};

// What removing the item would free: its allocated size, but nothing for a file with other hard
// links or whose content is only in the cloud.
qint64 screenshotPotentialBytes(const ScreenshotItem& item);

// The items of the confidence (all without one), sorted stably by the option.
QList<ScreenshotItem> shownScreenshots(const QList<ScreenshotItem>& items, ScreenshotSortOption sort,
                                       std::optional<ScreenshotConfidence> confidence);

// By date, one section per month of the item's date (else its modification date), in order of
// first appearance, titled with the month's full name and the year in `locale`, "Undated" for
// items with neither; otherwise one section "All screenshots". No section without items.
QList<ScreenshotSection> screenshotSections(const QList<ScreenshotItem>& shown, ScreenshotSortOption sort,
                                            const QLocale& locale);

} // namespace corvane
