/*
 * Stores one part's values and ignores a set that changes nothing. Bytes have their own signal,
 * apart from the one label and colour share, which lets LFBreakdownModel tell moved figures from a
 * restyled part.
 */
#include "ui/quick/LFBreakdownPart.h"

#include "ui/quick/QmlByteCount.h"

namespace corvane {

LFBreakdownPart::LFBreakdownPart(QObject* parent)
    : QObject(parent)
{
}

void LFBreakdownPart::setLabel(const QString& label)
{
    if (label == label_)
        return;
    label_ = label;
    Q_EMIT changed();
}

void LFBreakdownPart::setBytes(qint64 bytes)
{
    if (bytes == bytes_)
        return;
    bytes_ = bytes;
    Q_EMIT bytesChanged();
}

void LFBreakdownPart::setBytesValue(double bytes)
{
    setBytes(byteCountFromQml(bytes));
}

void LFBreakdownPart::setColor(const QColor& color)
{
    if (color == color_)
        return;
    color_ = color;
    Q_EMIT changed();
}

} // namespace corvane
