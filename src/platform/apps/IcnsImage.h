#pragma once

#include <QByteArray>

namespace corvane {

// An .icns file holds one picture per size; modern ones are stored as PNG.
// Returns the PNG bytes of the widest PNG picture, or empty bytes when the data is
// not an icon file or holds no PNG picture.
QByteArray largestPngInIcns(const QByteArray& icns);

} // namespace corvane
