#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class LFThemeAttached;

// A dynamic colour made in QML with one of the colour builders; its value follows the look
// of the window it is shown in and the desk:
//   LFColor { id: border; light: "#C4C4BE"; dark: "#45454B" }       (twin of two hex colours)
//   LFColor { builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.1); dark: Qt.rgba(1, 1, 1, 0.14) }
//   LFColor { builder: LFColor.DeskTinted; light: "#167A47" }
//   LFColor { builder: LFColor.DeskCard; light: "#DDF1E6"; dark: "#20372D"; hue: "#167A47" }
//   LFColor { builder: LFColor.Folder; folder: "orange" }
class LFColor : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Builder builder READ builder WRITE setBuilder NOTIFY definitionChanged)
    Q_PROPERTY(QColor light READ light WRITE setLight NOTIFY definitionChanged)
    Q_PROPERTY(QColor dark READ dark WRITE setDark NOTIFY definitionChanged)
    Q_PROPERTY(QColor hue READ hue WRITE setHue NOTIFY definitionChanged)
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity NOTIFY definitionChanged)
    Q_PROPERTY(QString folder READ folder WRITE setFolder NOTIFY definitionChanged)
    Q_PROPERTY(QColor value READ value NOTIFY valueChanged)

public:
    enum Builder {
        TwinHex, // light and dark hex colours at an opacity; grey pairs are toned on a desk
        Twin, // light and dark colours as given; desks never change them
        DeskTinted, // light, leaned 30 % toward the desk's accent in the dark
        DeskTintedStrong, // the same with 45 %
        DeskCard, // light and dark, and the desk's card leaned toward hue in the dark
        Folder, // the folder colour named by folder
        FolderDeep, // its deeper companion
    };
    Q_ENUM(Builder)

    explicit LFColor(QObject* parent = nullptr);

    Builder builder() const { return builder_; }
    void setBuilder(Builder builder);
    QColor light() const { return light_; }
    void setLight(const QColor& colour);
    QColor dark() const { return dark_; }
    void setDark(const QColor& colour);
    QColor hue() const { return hue_; }
    void setHue(const QColor& colour);
    qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);
    QString folder() const { return folder_; }
    void setFolder(const QString& folder);

    QColor value() const;

Q_SIGNALS:
    void definitionChanged();
    void valueChanged();

private:
    void changed();
    // The look of the window this colour is shown in, found on first use: by then QML has
    // given the colour its parent.
    LFThemeAttached* look() const;

    mutable QPointer<LFThemeAttached> look_;
    Builder builder_ = TwinHex;
    QColor light_ = Qt::black;
    QColor dark_ = Qt::black;
    QColor hue_ = Qt::black;
    qreal opacity_ = 1.0;
    QString folder_;
};

} // namespace corvane
