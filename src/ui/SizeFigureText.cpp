#include "ui/SizeFigureText.h"

#include "platform/foundation/ByteCountFormatter.h"

namespace corvane {

SizeFigureText sizeFigureText(const QString& formatted)
{
    // The last space: a value written in more than one word keeps all but its last in
    // the number's style.
    const qsizetype space = formatted.lastIndexOf(QLatin1Char(' '));
    if (space < 0)
        return {formatted, QString(), false};
    return {formatted.left(space), formatted.mid(space), true};
}

SizeFigureText sizeFigureText(qint64 bytes)
{
    return sizeFigureText(formatByteCount(bytes, {ByteCountStyle::file, true}));
}

} // namespace corvane
