#include "ui/BalancedLineWidth.h"

#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace corvane {
namespace {

int linesAt(const QFont& font, const QString& text, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    return layout.lineCount();
}

} // namespace

qreal balancedLineWidth(const QFont& font, const QString& text, qreal widest)
{
    if (widest <= 0)
        return widest;
    const int lines = linesAt(font, text, widest);
    if (lines < 2)
        return widest;
    // The count of lines only grows as the width shrinks: narrow down to where it would grow.
    qreal fits = widest;
    qreal tooNarrow = widest / lines - 1;
    while (fits - tooNarrow > 0.5) {
        const qreal middle = (fits + tooNarrow) / 2;
        if (linesAt(font, text, middle) > lines)
            tooNarrow = middle;
        else
            fits = middle;
    }
    // A point to spare, so the text's own layout, rounded, breaks where this one did.
    return std::min(widest, std::ceil(fits) + 1);
}

} // namespace corvane
