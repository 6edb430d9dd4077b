#pragma once

#include <QString>
#include <QStringList>

// The Dock icon files and their change signal: the one contract between the application, which
// writes them, and the dock tile program, which only reads them. Both compile this header, so
// nothing here may need a library of either side beyond QtCore.
namespace corvane::DockIconFiles {

// The folder both files live in, under the user's home folder; the writers make it.
inline QString folder(const QString& home)
{
    return home + QStringLiteral("/Library/Application Support/Corvane");
}

// A byte copy of a ready-made icon resource; written only for a choice other than the bundle's own.
inline QString icnsName()
{
    return QStringLiteral("DockIcon.icns");
}

// The mascot icon as a 1024 by 1024 PNG.
inline QString pngName()
{
    return QStringLiteral("DockIcon.png");
}

// Each writer removes the other's file before writing its own, so at most one is there after a
// completed write; none means the bundle's own icon. A reader takes the first of these that
// exists, and reads no further even when that one holds no picture.
inline QStringList readingOrder(const QString& home)
{
    const QString base = folder(home) + QLatin1Char('/');
    return {base + icnsName(), base + pngName()};
}

// "The files changed, read them again": a signal on the session bus with no arguments, posted by
// each writer after its write, also when the write failed.
inline QString signalPath()
{
    return QStringLiteral("/app/corvane/Corvane");
}
inline QString signalInterface()
{
    return QStringLiteral("app.corvane.Corvane");
}
inline QString signalMember()
{
    return QStringLiteral("dockIconChanged");
}

} // namespace corvane::DockIconFiles
