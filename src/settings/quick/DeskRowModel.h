#pragma once

#include "StoredSettingsModel.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class LFTheme;
class ValueRowsModel;

// The "Desk" row: shown only while the application looks dark ("dark", or "system" with the
// desktop preferring dark), with the stored desk's title and one dot per desk. A pick stores
// "deskTheme" and then runs one desk flip, so every window resolves its colours again.
class DeskRowModel : public StoredSettingsModel {
    Q_OBJECT
    QML_ELEMENT

    // The stored desk's raw value; a value that names no desk reads as "plain".
    Q_PROPERTY(QString desk READ desk NOTIFY rowChanged)
    Q_PROPERTY(QString deskTitle READ deskTitle NOTIFY rowChanged)
    Q_PROPERTY(bool showsDesk READ showsDesk NOTIFY rowChanged)
    // How often the desktop's look changed while this row lived.
    Q_PROPERTY(int macLookChanges READ macLookChanges NOTIFY rowChanged)
    // DotRole per desk, in the desks' order.
    Q_PROPERTY(QAbstractItemModel* dots READ dots CONSTANT)

public:
    enum class DotRole { value = Qt::UserRole + 1, title, upper, lower, selected };
    Q_ENUM(DotRole)

    // Follows the desktop's look and flips through the shared theme.
    explicit DeskRowModel(QObject* parent = nullptr);

    QString desk() const;
    QString deskTitle() const;
    bool showsDesk() const;
    int macLookChanges() const { return macLookChanges_; }
    QAbstractItemModel* dots() const;

    // Stores the desk named by its raw value, the one already stored too, then flips; text
    // that names no desk is ignored.
    Q_INVOKABLE void choose(const QString& value);

Q_SIGNALS:
    void rowChanged();

protected:
    void storedSettingChanged(const QString& key) override;

private:
    void refresh();

    QPointer<LFTheme> theme_;
    ValueRowsModel* dots_ = nullptr;
    int macLookChanges_ = 0;
};

} // namespace corvane
