#pragma once

#include "StoredSettingsModel.h"

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class ValueRowsModel;

// The "Look" row: the stored "appearance" and the three options of its switch. Choosing an
// option stores it, the selected one too, and does nothing else; the windows follow the
// setting through the theme.
class AppearanceRowModel : public StoredSettingsModel {
    Q_OBJECT
    QML_ELEMENT

    // The stored look's raw value; a value that names no look reads as "light".
    Q_PROPERTY(QString appearance READ appearance NOTIFY appearanceChanged)
    // OptionRole per option, left to right.
    Q_PROPERTY(QAbstractItemModel* options READ options CONSTANT)

public:
    enum class OptionRole { value = Qt::UserRole + 1, label, selected };
    Q_ENUM(OptionRole)

    explicit AppearanceRowModel(QObject* parent = nullptr);

    QString appearance() const;
    QAbstractItemModel* options() const;

    // Stores the look named by its raw value; text that names no look is ignored.
    Q_INVOKABLE void choose(const QString& value);

Q_SIGNALS:
    void appearanceChanged();

protected:
    void storedSettingChanged(const QString& key) override;

private:
    void refresh();

    ValueRowsModel* options_ = nullptr;
    QString shown_;
};

} // namespace corvane
