#pragma once

#include "tools/aiclutter/AIClutterViewModel.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// Paints one kind's glyph scaled from its 40 × 40 design space to the item, over a soft
// shadow of the glyph itself.
class AIClutterKindPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(corvane::AIClutterViewModel::Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    // Whether kind names a kind: a number from QML may name none.
    Q_PROPERTY(bool known READ known NOTIFY kindChanged)

public:
    explicit AIClutterKindPainter(QQuickItem* parent = nullptr);

    AIClutterViewModel::Kind kind() const { return kind_; }
    void setKind(AIClutterViewModel::Kind kind);
    bool known() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void kindChanged();

private:
    AIClutterViewModel::Kind kind_ = AIClutterViewModel::Kind::Caches;
};

} // namespace corvane
