#pragma once

class QImage;
class QString;

namespace corvane {

// The icon an application bundle declares (the widest PNG of its .icns file, or a PNG),
// the picture of an image file, or a null image when there is none to show.
QImage loadApplicationIcon(const QString& path);

// The name a view shows for an application: its bundle file name without a ".app" ending
// (compared case-sensitively, as the file system shows it).
QString applicationNameForDisplay(const QString& name);

} // namespace corvane
