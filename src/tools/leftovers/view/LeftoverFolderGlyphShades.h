#pragma once

#include "ui/ColorMath.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

enum class LFFolderColor;

// The three shades of the small leftover folder: the tab and back, and the front's gradient
// from top to bottom. The glyph keeps its own shades, deeper than the shared folder colours.
struct LeftoverFolderGlyphShadeValues {
    Rgb deep;
    Rgb frontTop;
    Rgb frontBottom;

    bool operator==(const LeftoverFolderGlyphShadeValues&) const = default;
};

LeftoverFolderGlyphShadeValues leftoverFolderGlyphShades(LFFolderColor colour);

// The shades for QML, by folder colour name; an unknown name reads as orange.
class LeftoverFolderGlyphShades : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor deep READ deep NOTIFY colorChanged)
    Q_PROPERTY(QColor frontTop READ frontTop NOTIFY colorChanged)
    Q_PROPERTY(QColor frontBottom READ frontBottom NOTIFY colorChanged)

public:
    explicit LeftoverFolderGlyphShades(QObject* parent = nullptr);

    QString color() const { return color_; }
    void setColor(const QString& color);
    QColor deep() const;
    QColor frontTop() const;
    QColor frontBottom() const;

Q_SIGNALS:
    void colorChanged();

private:
    LeftoverFolderGlyphShadeValues values() const;

    QString color_ = QStringLiteral("orange");
};

} // namespace corvane
