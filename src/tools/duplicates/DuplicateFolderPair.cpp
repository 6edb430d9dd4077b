#include "tools/duplicates/DuplicateFolderPair.h"

#include <QFile>

namespace corvane {

QString DuplicateFolderPair::id() const
{
    return QFile::decodeName(keepFolder) + QStringLiteral("\u2192") + QFile::decodeName(removeFolder);
}

} // namespace corvane
