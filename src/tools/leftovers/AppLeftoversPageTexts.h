#pragma once

#include "tools/leftovers/AppLeftoverFinding.h"
#include "ui/LFFolderColor.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// What the App Leftovers page and its detail pane show, worked out from the view model's values
// on every redraw. Counts are plain decimals; a noun takes an "s" unless the count is exactly 1.
namespace leftovers_page {

// The formatter's own text, "Zero KB" for nothing.
QString byteText(qint64 bytes);
// The pane's sizes, in the formatter's words as on every other page: "Zero KB" for nothing, so
// an unticked finding reads "Zero KB" over "of 12 KB ticked".
QString paneByteText(qint64 bytes);
qint64 findingBytes(const AppLeftoverFinding& finding);

// "from 2 removed apps".
QString foundCaption(int findingCount);
// "<bytes> in one click" from one byte ticked; none below.
std::optional<QString> foundNote(qint64 selectedBytes);
// The action bar's words after the ticked bytes: " selected · 2 apps".
QString selectionTail(int selectedAppCount);
// "Remove <bytes>" once an app has a ticked item, else "Remove".
QString removeButtonTitle(int selectedAppCount, qint64 selectedBytes);
// What the page can say of a finding's app: "Not installed" only where the evidence says it is
// gone, "Owner unknown" where no app could be tied to the data at all.
QString ownerStateText(LeftoverOwnerLifecycleState owner);
// "Not installed · 1 place", "Owner unknown · 2 places".
QString rowSubtitle(int itemCount, LeftoverOwnerLifecycleState owner);
// "Remove Gone’s leftovers?" for one app, else "Remove leftovers from 3 apps?".
QString dialogTitle(const QStringList& selectedAppNames);
// "2 places in your Library".
QString dialogDetail(int tickedItemCount);
// The outcome's line after the freed amount, with " · 1 already gone" for ticked places found gone.
QString outcomeSentence(int itemCount, bool permanently, int itemsLeftInTrash, int goneCount = 0);

// The state of a finding's tick box.
enum class TickState { off, on, mixed };
TickState findingTickState(const AppLeftoverFinding& finding, const QSet<QString>& selected);

// The results as the page arranges them.
struct Figures {
    QList<AppLeftoverFinding> removable; // visible findings that may be removed, in order
    QList<AppLeftoverFinding> lookOnly; // the other visible findings, in order
    qint64 lookOnlyBytes = 0;
    std::optional<AppLeftoverFinding> focused;
    int selectedAppCount = 0; // over every finding, shown or not
    QStringList selectedAppNames;
};
Figures figures(const QList<AppLeftoverFinding>& visible, const QList<AppLeftoverFinding>& leftovers,
                const QSet<QString>& selected, const std::optional<QString>& focusedID);

// The detail pane.
QString categoryLabel(ApplicationDataCategory category);
LFFolderColor categoryFolderColor(ApplicationDataCategory category);
QString paneExplanation(bool selectable, LeftoverOwnerLifecycleState owner);
// The pane's big figure: the finding's ticked bytes when it may be removed, else all of them.
QString panePrimary(const AppLeftoverFinding& finding, const QSet<QString>& selected);
// "of <total> ticked", or "look only".
QString paneSecondary(const AppLeftoverFinding& finding);
// The one-line reason under the items.
QString whyLabel(const AppLeftoverFinding& finding);
// Whether a piece of evidence counts as support (shown ticked) rather than a hint.
bool supportsFinding(LeftoverEvidenceStrength strength);
// The letter tile's letter: the first character of the name without surrounding punctuation,
// upper-cased; empty when none is left.
QString ghostLetter(const QString& name);

} // namespace leftovers_page
} // namespace corvane
