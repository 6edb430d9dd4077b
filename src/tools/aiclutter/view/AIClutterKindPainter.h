#pragma once

#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// Paints one kind's glyph scaled from its 40 × 40 design space to the item, over a soft
// shadow of the glyph itself. kind is the kind's stored text; another text paints nothing.
class AIClutterKindPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
    // Whether kind names a kind.
    Q_PROPERTY(bool known READ known NOTIFY kindChanged)

public:
    explicit AIClutterKindPainter(QQuickItem* parent = nullptr);

    QString kind() const { return kind_; }
    void setKind(const QString& kind);
    bool known() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void kindChanged();

private:
    QString kind_;
};

} // namespace corvane
