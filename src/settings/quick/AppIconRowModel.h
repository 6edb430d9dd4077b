#pragma once

#include "StoredSettingsModel.h"
#include "ui/AppIconChoice.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

class ValueRowsModel;

// The "App icon" row: the twelve icons as tiles, the caption under the title and the tile
// under the pointer. A pick of a tile that is not marked stores the icon and selects it, which
// hands the icon back from the fuzzle when the fuzzle was the app icon.
class AppIconRowModel : public StoredSettingsModel {
    Q_OBJECT
    QML_ELEMENT

    // The home folder whose Dock icon files a pick rewrites; empty: this process keeps none.
    Q_PROPERTY(QString home READ home WRITE setHome NOTIFY homeChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY rowChanged)
    // The raw value of the tile under the pointer; empty when there is none.
    Q_PROPERTY(QString hovered READ hovered NOTIFY rowChanged)
    // TileRole per icon, in the grid's order.
    Q_PROPERTY(QAbstractItemModel* tiles READ tiles CONSTANT)

public:
    // picture: a QImage, null when the icon has none (the tile then shows its placeholder);
    // enlarged: the hovered tile that is not marked.
    enum class TileRole { value = Qt::UserRole + 1, title, accessibleName, selected, enlarged, picture, hasPicture };
    Q_ENUM(TileRole)

    explicit AppIconRowModel(QObject* parent = nullptr);

    QString home() const { return home_; }
    void setHome(const QString& home);
    QString caption() const;
    QString hovered() const;
    QAbstractItemModel* tiles() const;

    // Where the icons are read, stored and written; replaces what defaults and home made.
    void setTargets(const AppIconTargets& targets);

    Q_INVOKABLE void enter(const QString& value);
    Q_INVOKABLE void leave(const QString& value);
    // Nothing for the marked tile or text that names no icon.
    Q_INVOKABLE void pick(const QString& value);

Q_SIGNALS:
    void homeChanged();
    void rowChanged();

protected:
    void storedSettingChanged(const QString& key) override;

private:
    AppIconChoice current() const;
    bool fuzzleIsIcon() const;
    void loadPictures();
    void refresh();

    std::optional<AppIconTargets> targets_;
    QString home_;
    bool targetsSetDirectly_ = false;
    std::optional<AppIconChoice> hovered_;
    QList<QImage> pictures_; // in the icons' order
    std::optional<QString> picturesFolder_; // where pictures_ were read
    ValueRowsModel* tiles_ = nullptr;
};

} // namespace corvane
