/*
 * Parses SVG path text into a QPainterPath and keeps recent results in a cache. svgPathData reads
 * one command letter at a time, then its numbers, and tracks the current point and the start of
 * the open subpath so that relative commands and closes land correctly. The numbers come from a
 * small cursor over the text, and arcs go through arcTo, which adds them as cubic curves.
 * cachedSvgPathData wraps this with one process-wide cache behind a mutex.
 */
#include "ui/SvgPathData.h"

#include <QCache>
#include <QMutex>
#include <QMutexLocker>
#include <QPointF>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace corvane {
namespace {

// A cursor that only moves forward. Separators are skipped before each token, so spaces and commas
// are interchangeable.
class Reader {
public:
    explicit Reader(const QString& data)
        : data_(data)
    {
    }

    void skipSeparators()
    {
        while (at_ < data_.size() && (data_.at(at_).isSpace() || data_.at(at_) == QLatin1Char(',')))
            ++at_;
    }
    bool atEnd()
    {
        skipSeparators();
        return at_ >= data_.size();
    }
    // Checks the first character only: a lone minus sign passes here and fails later in number().
    bool atNumber()
    {
        skipSeparators();
        if (at_ >= data_.size())
            return false;
        const QChar c = data_.at(at_);
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.');
    }
    std::optional<QChar> command()
    {
        skipSeparators();
        if (at_ >= data_.size() || !data_.at(at_).isLetter())
            return std::nullopt;
        return data_.at(at_++);
    }
    std::optional<qreal> number()
    {
        if (!atNumber())
            return std::nullopt;
        const qsizetype start = at_;
        if (data_.at(at_) == QLatin1Char('-') || data_.at(at_) == QLatin1Char('+'))
            ++at_;
        // One dot per number: a second dot starts the next one, so 1.5.5 reads as 1.5 and then .5.
        bool dot = false;
        while (at_ < data_.size()) {
            const QChar c = data_.at(at_);
            if (c.isDigit()) {
                ++at_;
            } else if (c == QLatin1Char('.') && !dot) {
                dot = true;
                ++at_;
            } else {
                break;
            }
        }
        if (at_ < data_.size() && (data_.at(at_) == QLatin1Char('e') || data_.at(at_) == QLatin1Char('E'))) {
            ++at_;
            if (at_ < data_.size() && (data_.at(at_) == QLatin1Char('-') || data_.at(at_) == QLatin1Char('+')))
                ++at_;
            while (at_ < data_.size() && data_.at(at_).isDigit())
                ++at_;
        }
        bool read = false;
        const qreal value = QStringView(data_).mid(start, at_ - start).toDouble(&read);
        if (!read)
            return std::nullopt;
        return value;
    }
    // An arc's flag: a lone 0 or 1, which may run into the next number.
    std::optional<bool> flag()
    {
        skipSeparators();
        if (at_ >= data_.size())
            return std::nullopt;
        const QChar c = data_.at(at_);
        if (c != QLatin1Char('0') && c != QLatin1Char('1'))
            return std::nullopt;
        // Takes one character only, so in 0110 after the rotation the flags are 0 and 1 and the
        // next number is 10.
        ++at_;
        return c == QLatin1Char('1');
    }

private:
    // Held by reference: the text must outlive the reader.
    const QString& data_;
    qsizetype at_ = 0;
};

// The arc from `from` to `to` of the ellipse of radii rx, ry turned by `rotation` degrees, as
// cubic curves of at most a quarter turn each.
void arcTo(QPainterPath& path, QPointF from, qreal rx, qreal ry, qreal rotation, bool large, bool sweep, QPointF to)
{
    // Equal ends give no arc, so a full circle has to be written as two halves.
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const qreal phi = qDegreesToRadians(rotation);
    const qreal cosPhi = std::cos(phi);
    const qreal sinPhi = std::sin(phi);
    const qreal dx = (from.x() - to.x()) / 2;
    const qreal dy = (from.y() - to.y()) / 2;
    // Half the chord in the ellipse's own axes, with the chord's midpoint as origin: the start
    // lies at (x1, y1), the end at (-x1, -y1).
    const qreal x1 = cosPhi * dx + sinPhi * dy;
    const qreal y1 = -sinPhi * dx + cosPhi * dy;
    // Radii too small to reach grow just enough.
    const qreal reach = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    if (reach > 1) {
        rx *= std::sqrt(reach);
        ry *= std::sqrt(reach);
    }
    const qreal numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const qreal denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Once the radii have grown to fit, numerator should be 0 but rounding can push it below; the
    // floor keeps the square root from giving NaN. The sign set next picks one of the two possible
    // centres.
    qreal factor = denominator > 0 ? std::sqrt(std::max<qreal>(0, numerator / denominator)) : 0;
    if (large == sweep)
        factor = -factor;
    const qreal cx1 = factor * rx * y1 / ry;
    const qreal cy1 = -factor * ry * x1 / rx;
    const qreal cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const qreal cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
    const auto angle = [](qreal ux, qreal uy, qreal vx, qreal vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const qreal start = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    // atan2 stays within half a turn either way, so the result is then corrected to follow sweep:
    // +90 degrees with sweep off becomes -270.
    qreal extent = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    if (!sweep && extent > 0)
        extent -= 2 * M_PI;
    else if (sweep && extent < 0)
        extent += 2 * M_PI;
    // The small subtraction absorbs rounding: a half turn that comes out a hair over 2 quarters
    // stays at 2 curves instead of 3.
    const int segments = std::max(1, int(std::ceil(std::abs(extent) / (M_PI / 2) - 1e-7)));
    const qreal step = extent / segments;
    // Length of the control handles along the tangent; a quarter turn gives about 0.5523. It is
    // negative when step is, which points the handles the right way.
    const qreal handle = 4.0 / 3.0 * std::tan(step / 4);
    const auto point = [&](qreal ex, qreal ey) {
        return QPointF(cx + cosPhi * ex - sinPhi * ey, cy + sinPhi * ex + cosPhi * ey);
    };
    qreal t = start;
    for (int i = 0; i < segments; ++i) {
        const qreal next = t + step;
        const qreal cosT = std::cos(t);
        const qreal sinT = std::sin(t);
        const qreal cosN = std::cos(next);
        const qreal sinN = std::sin(next);
        const QPointF c1 = point(rx * (cosT - handle * sinT), ry * (sinT + handle * cosT));
        const QPointF c2 = point(rx * (cosN + handle * sinN), ry * (sinN - handle * cosN));
        // The last curve ends exactly on the requested point, so rounding cannot open a gap before
        // the next command.
        const QPointF end = i + 1 == segments ? to : point(rx * cosN, ry * sinN);
        path.cubicTo(c1, c2, end);
        t = next;
    }
}

} // namespace

QPainterPath svgPathData(const QString& data)
{
    QPainterPath path;
    Reader reader(data);
    QPointF current;
    QPointF subpathStart;
    while (!reader.atEnd()) {
        const std::optional<QChar> read = reader.command();
        if (!read)
            break;
        const QChar command = read->toUpper();
        const bool relative = read->isLower();
        if (command == QLatin1Char('Z')) {
            path.closeSubpath();
            // A close moves the pen back to where the subpath began, and a following relative
            // command counts from there.
            current = subpathStart;
            continue;
        }
        bool first = true;
        // A command's numbers may repeat it; a move's further pairs are lines.
        do {
            // Taken anew for each repeat: l 1 0 1 0 from the origin ends at (2, 0), not (1, 0).
            const QPointF base = relative ? current : QPointF();
            if (command == QLatin1Char('M') || command == QLatin1Char('L')) {
                const auto x = reader.number();
                const auto y = reader.number();
                if (!x || !y)
                    return path;
                current = base + QPointF(*x, *y);
                if (command == QLatin1Char('M') && first) {
                    path.moveTo(current);
                    subpathStart = current;
                } else {
                    path.lineTo(current);
                }
            } else if (command == QLatin1Char('H')) {
                const auto x = reader.number();
                if (!x)
                    return path;
                current.setX(base.x() + *x);
                path.lineTo(current);
            } else if (command == QLatin1Char('V')) {
                const auto y = reader.number();
                if (!y)
                    return path;
                current.setY(base.y() + *y);
                path.lineTo(current);
            } else if (command == QLatin1Char('Q')) {
                qreal v[4];
                for (qreal& value : v) {
                    const auto n = reader.number();
                    if (!n)
                        return path;
                    value = *n;
                }
                const QPointF control = base + QPointF(v[0], v[1]);
                current = base + QPointF(v[2], v[3]);
                path.quadTo(control, current);
            } else if (command == QLatin1Char('C')) {
                qreal v[6];
                for (qreal& value : v) {
                    const auto n = reader.number();
                    if (!n)
                        return path;
                    value = *n;
                }
                // base is a copy, so moving current first does not shift the control points below.
                current = base + QPointF(v[4], v[5]);
                path.cubicTo(base + QPointF(v[0], v[1]), base + QPointF(v[2], v[3]), current);
            } else if (command == QLatin1Char('A')) {
                const auto rx = reader.number();
                const auto ry = reader.number();
                const auto rotation = reader.number();
                const auto large = reader.flag();
                const auto sweep = reader.flag();
                const auto x = reader.number();
                const auto y = reader.number();
                if (!rx || !ry || !rotation || !large || !sweep || !x || !y)
                    return path;
                const QPointF to = base + QPointF(*x, *y);
                arcTo(path, current, *rx, *ry, *rotation, *large, *sweep, to);
                current = to;
            } else {
                return path;
            }
            // Further M pairs now draw: M0 0 10 0 10 10 is one move and two lines.
            first = false;
        } while (reader.atNumber());
    }
    return path;
}

QPainterPath cachedSvgPathData(const QString& data)
{
    static QMutex lock;
    // Held through parsing too, so threads asking for the same new text parse it once.
    const QMutexLocker locker(&lock);
    // Each entry costs the default 1, so at most 512 outlines stay.
    static QCache<QString, QPainterPath> outlines(512);
    if (const QPainterPath* known = outlines.object(data))
        return *known;
    const QPainterPath path = svgPathData(data);
    // The cache owns this copy and may delete it on a later insert, so callers get a value and
    // never the pointer.
    outlines.insert(data, new QPainterPath(path));
    return path;
}

} // namespace corvane
