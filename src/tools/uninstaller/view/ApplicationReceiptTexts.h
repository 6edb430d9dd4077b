#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace corvane {

// The sentences that tell what a finished removal achieved, and the one shown while it starts.
namespace application_receipt {

QString spinnerText(bool permanently);
// "Notes removed · 1.2 GB"; a name of more than nine characters is left out.
QString note(const QString& applicationName, qint64 removedBytes);
// Empty when nothing stayed in the Trash.
QString trashSentence(int itemsLeftInTrash);
QString leftBehindHeading(qsizetype places);
QString leftBehindClosing(qsizetype places);
// The heading over entries left because they carry only the application's name.
QString nameOnlyHeading(qsizetype places);
// "Nothing left behind" only when every place that could be the application's was looked at.
QString nothingLeftHeading(bool everyPlaceLookedAt);
QString nothingLeftSentence(int inspectedLocations);
// Where data of it may remain that this computer cannot tell as its own.
QString unmatchedGroupContainersSentence();
// The Library entries that carry only its name, given relative to the Library and in their
// order, the first three named; empty for none.
QString nameOnlySentence(const QStringList& places);
// Empty when nothing shared was kept.
QString sharedSentence(int sharedItems);

} // namespace application_receipt

} // namespace corvane
