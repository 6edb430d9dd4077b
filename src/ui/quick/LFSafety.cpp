/*
 * Maps each kind to its fixed English label.
 */
#include "ui/quick/LFSafety.h"

namespace corvane {

LFSafety::LFSafety(QObject* parent)
    : QObject(parent)
{
}

QString LFSafety::textOf(Kind kind)
{
    switch (kind) {
    case Rebuilds:
        return QStringLiteral("Rebuilds itself");
    case LookFirst:
        return QStringLiteral("Look first");
    case LookOnly:
        return QStringLiteral("Look only");
    case Gone:
        return QStringLiteral("App is gone");
    }
    // Reached only by a value outside the enum; gives a null string.
    return QString();
}

} // namespace corvane
