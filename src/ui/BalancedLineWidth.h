#pragma once

#include <QFont>
#include <QString>

namespace corvane {

// The narrowest width, at most `widest`, at which `text` set in `font` and wrapped at its words
// still takes no more lines than it takes at `widest`: its lines come out about as long as each
// other, so a headline never leaves one word alone on its last line. A text that fits on one
// line at `widest` keeps `widest`.
qreal balancedLineWidth(const QFont& font, const QString& text, qreal widest);

} // namespace corvane
