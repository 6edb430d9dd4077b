#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace corvane::installers_text {

// The texts of the Installers page, built from counts and sizes. Sizes are the byte-count
// formatter's file style.

QString size(qint64 bytes);
// "1 installer", "0 installers", "3 installers".
QString countedInstallers(qint64 count);
// Under the found total: "in 3 installers".
QString foundCaption(qint64 count);
// Beside the found total while something is ticked: "1.2 GB in one click"; none for 0 bytes.
std::optional<QString> foundNote(qint64 selectedBytes);
// After the selected size in the action bar: " selected · 2 installers".
QString selectionSuffix(qint64 selectedCount);
// "Remove 1.2 GB", or "Remove" with nothing ticked.
QString removeButtonTitle(qint64 selectedCount, qint64 selectedBytes);
// "Remove Inkwell-2.3.dmg?" for one, "Remove 3 installers?" otherwise.
QString removeDialogTitle(qint64 selectedCount, const QString& onlyFileName);
// Where the ticked installers lie, by their ids below home: "From Downloads", "From Downloads and
// Desktop", "From Downloads, Desktop and Documents", in that order.
QString removeDialogDetail(const QStringList& tickedIds);
// The done page's sentence after `count` installers went, with " · 1 already gone" for ticked
// installers found gone.
QString doneSentence(qint64 count, bool permanently, qint64 leftInTrash, qint64 goneCount = 0);
// The tag of a row: "Inkwell is installed" or "Not installed", with " · 2 copies" for copies.
QString rowTag(const std::optional<QString>& installedApp, int copies);
// "in Downloads · added 3 days ago".
QString rowDetail(const QString& folder, const QString& addedPhrase);
// The done illustration's accessibility label.
QString removedLabel(qint64 bytes);

} // namespace corvane::installers_text
