#pragma once

#include "ui/Fuzzle.h"
#include "ui/FuzzleAppIcon.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The mascot app icon as an item, for the previews in Settings: the art in the style and look
// given, in the largest square that fits the item, from its top-left corner.
// FuzzleAppIconArt.qml wraps it, hidden from accessibility.
class FuzzleAppIconArtItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(corvane::FuzzleLook::Style fuzzle READ fuzzle WRITE setFuzzle NOTIFY artChanged)
    // The look's stored text ("halo"); any other text draws the tinted look.
    Q_PROPERTY(QString look READ look WRITE setLook NOTIFY artChanged)

public:
    explicit FuzzleAppIconArtItem(QQuickItem* parent = nullptr);

    FuzzleStyle fuzzle() const { return fuzzle_; }
    void setFuzzle(FuzzleStyle fuzzle);
    QString look() const { return FuzzleAppIcon::rawValue(look_); }
    void setLook(const QString& look);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void artChanged();

private:
    FuzzleStyle fuzzle_ = FuzzleStyle::Coral;
    FuzzleAppIcon::Look look_ = FuzzleAppIcon::Look::tinted;
};

} // namespace corvane
