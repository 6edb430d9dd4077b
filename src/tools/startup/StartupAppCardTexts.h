#pragma once

#include "tools/startup/StartupAppGroup.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// What a startup app card says: its header line and one row for the app's login item and each
// of its background helpers, worked out from the group and the two sets of ticked keys.
namespace startup_card {

// One row of a card, as drawn.
struct Row {
    QString key; // the record's selection key
    bool isLoginItem = false;
    QString symbol;
    QString title;
    QString subtitle;
    QString tooltip; // the file's path as stored
    QString revealPath; // a helper's property list; empty for the login item
    bool isTicked = false;
    // False for a helper the maintenance helper would not remove; its reason goes with it.
    bool isRemovable = true;
    QString notRemovableReason;
    QString accessibilityLabel;
    QString accessibilityValue;

    bool operator==(const Row&) const = default;
};

// The group of helpers that belong to no app.
bool isUnlinked(const StartupAppGroup& group);
// The icon's symbol when the app has none: "questionmark" for the unlinked group, else "app.dashed".
QString fallbackSymbol(const StartupAppGroup& group);

// The line under the name: for the unlinked group "3 helpers still set to run"; "Running now"
// while the app runs; else its last-use phrase; else "3 items".
QString subtitle(const StartupAppGroup& group, bool isRunning, const std::optional<QString>& lastUsedPhrase);

// The login item's row first, then one per helper in the group's order.
QList<Row> rows(const StartupAppGroup& group, const QSet<QString>& selectedLoginIDs,
                const QSet<QString>& selectedHelperIDs);

// The sticky note on the unlinked card.
QString unlinkedNote();

} // namespace startup_card

} // namespace corvane
