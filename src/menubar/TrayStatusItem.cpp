/*
 * Shows the application's icon in the system tray and draws that icon itself. The tray icon object
 * exists only between install() and remove(), and its presence is what isInstalled() reports. The
 * tooltip text is stored apart from it, so a text set while nothing is installed is applied at the
 * next install.
 */
#include "menubar/TrayStatusItem.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace corvane {

namespace {

QPixmap drawGlyph(qreal scale)
{
    // At scale 2 the pixmap is 44 by 34 pixels, and its device pixel ratio lets the paths below
    // keep their 22 by 17 coordinates.
    QPixmap pixmap(qRound(22 * scale), qRound(17 * scale));
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath back;
    back.moveTo(2.5, 9.5);
    back.lineTo(2.5, 3.2);
    back.cubicTo(2.5, 2.53, 2.83, 2.2, 3.5, 2.2);
    back.lineTo(7.6, 2.2);
    back.cubicTo(8.13, 2.2, 8.57, 2.43, 8.9, 2.9);
    back.lineTo(9.6, 4);
    back.lineTo(18.5, 4);
    back.cubicTo(19.17, 4, 19.5, 4.33, 19.5, 5);
    back.lineTo(19.5, 9.5);
    painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(back);

    QPainterPath front;
    // With the odd-even rule the star inside the rounded rectangle counts as outside, so it stays
    // transparent.
    front.setFillRule(Qt::OddEvenFill);
    front.addRoundedRect(QRectF(1.75, 7.6, 18.5, 7.65), 1.9, 1.9);
    front.moveTo(11, 8.85);
    front.cubicTo(11, 10.583333, 11.710667, 11.45, 13.132, 11.45);
    front.cubicTo(11.710667, 11.45, 11, 12.316667, 11, 14.05);
    front.cubicTo(11, 12.316667, 10.289333, 11.45, 8.868, 11.45);
    front.cubicTo(10.289333, 11.45, 11, 10.583333, 11, 8.85);
    front.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(front);
    return pixmap;
}

} // namespace

TrayStatusItem::TrayStatusItem() = default;

TrayStatusItem::~TrayStatusItem() = default;

QIcon TrayStatusItem::glyph()
{
    QIcon icon;
    icon.addPixmap(drawGlyph(1));
    icon.addPixmap(drawGlyph(2));
    // As a mask the icon can be recoloured by a platform that supports this; only the shape counts
    // there.
    icon.setIsMask(true);
    return icon;
}

// Can return with nothing installed, so ask isInstalled() afterwards.
void TrayStatusItem::install()
{
    // A tray icon needs the widgets application and a desktop with a status area.
    if (icon_ || !qobject_cast<QApplication*>(QCoreApplication::instance())
        || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    icon_ = std::make_unique<QSystemTrayIcon>(glyph());
    icon_->setToolTip(toolTip_);
    // The connection ends with the icon, which this object owns, so the captured pointer stays
    // valid. The callback is looked up at each click and may be set after install.
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && activated)
            activated();
    });
    icon_->show();
}

void TrayStatusItem::remove()
{
    icon_.reset();
}

bool TrayStatusItem::isInstalled() const
{
    return icon_ != nullptr;
}

void TrayStatusItem::setToolTip(const QString& text)
{
    toolTip_ = text;
    if (icon_)
        icon_->setToolTip(text);
}

QRectF TrayStatusItem::geometry() const
{
    return icon_ ? QRectF(icon_->geometry()) : QRectF();
}

} // namespace corvane
