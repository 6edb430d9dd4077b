/*
 * Builds the refusal's text from a fixed sentence, followed after a space by the database's own
 * reason when there is one.
 */
#include "cleanup/removal/RemovalsUnrecordableError.h"

namespace corvane {

QString RemovalsUnrecordableError::description() const
{
    QString sentence = QStringLiteral(
        "Nothing was removed: the recovery database could not be opened, and without it a removal that is cut "
        "short could be neither finished nor undone.");
    if (!reason_.isEmpty())
        sentence += QLatin1Char(' ') + reason_;
    return sentence;
}

} // namespace corvane
