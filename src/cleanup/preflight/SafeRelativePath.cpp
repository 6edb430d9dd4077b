/*
 * Splits a stored relative path and refuses it whole at the first unacceptable piece;
 * KeepEmptyParts matters, since dropping empty pieces would let "a//b" pass as "a/b".
 */
#include "cleanup/preflight/SafeRelativePath.h"

namespace corvane {

std::optional<QStringList> safeRelativePathComponents(const QString& relativePath)
{
    if (relativePath.isEmpty() || relativePath.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QStringList pieces = relativePath.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (const QString& piece : pieces) {
        if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String(".."))
            return std::nullopt;
    }
    return pieces;
}

} // namespace corvane
