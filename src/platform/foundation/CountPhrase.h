#pragma once

#include <QString>
#include <QtGlobal>

namespace corvane {

// "1 item", "1,204 files": the count with the user's grouping separators, a space and the noun,
// with an "s" unless the count is exactly 1.
QString countedNoun(qint64 count, const QString& noun);

} // namespace corvane
