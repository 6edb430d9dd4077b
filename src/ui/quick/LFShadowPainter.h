#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QQuickPaintedItem>
#include <QRect>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// A soft shadow of a rounded rectangle, blurred on the CPU so it draws the same with every
// scene-graph backend (the software one has no shader effects). The item must be larger
// than the shape by blur on every side; the shape is centred in it. Shadows alike (corner,
// blur and colour) are blurred once and shared; a large one is blurred at a small size and
// drawn in nine pieces, so resizing a card never blurs it again.
class LFShadowPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY shadowChanged)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY shadowChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shadowChanged)

public:
    // What draws a shadow: an image and where each part of it goes in the shadow's own
    // rectangle (the whole image at its size, or nine pieces whose edges and middle stretch).
    struct Pieces {
        struct Piece {
            QRect source;
            QRect target;
        };
        QImage image;
        QList<Piece> pieces;
    };

    explicit LFShadowPainter(QQuickItem* parent = nullptr);

    qreal cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(qreal radius);
    qreal blur() const { return blur_; }
    void setBlur(qreal blur);
    QColor color() const { return color_; }
    void setColor(const QColor& colour);

    // The shadow's alpha mask: a rounded rectangle inset by blur and blurred by it.
    static QImage shadowMask(QSize size, qreal cornerRadius, qreal blur);
    // Softens an 8-bit alpha image as a shadow of that blur radius is soft.
    static void blurAlpha(QImage& alpha, qreal blur);
    // The tinted shadow of that size, drawn pixel for pixel as its whole mask would be.
    static Pieces shadowPieces(QSize size, qreal cornerRadius, qreal blur, const QColor& colour);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shadowChanged();

private:
    qreal cornerRadius_ = 0;
    qreal blur_ = 0;
    QColor color_ = QColor(0, 0, 0, 25);
};

} // namespace corvane
