#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/smartscan/screens/SmartScanDeskFigures.h"

#include <QtQml/qqmlregistration.h>

namespace corvane {

// The results desk's folder list, a row per folder and one for the tune-up folder (or for the
// caption of an empty "Rebuilds itself"); a tick or a change of focus reports only the rows it
// changed.
class SmartScanFolderListModel
    : public KeyedRowListModel<smartscan_desk::FolderRow, &smartscan_desk::FolderRow::keyOf> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The results desk makes its folder lists")

public:
    enum class Role {
        folderId = Qt::UserRole + 1,
        title,
        color, // the folder colour's name
        summary,
        checkState, // LFCheckbox's Off, On, Mixed
        isChosenInOwnTool,
        isFocused,
        isTicked,
        sizeText,
        ofTotalText,
        accessibleName,
        checkboxLabel,
        kind, // Kind
        isYourThing,
        caption, // the section's caption above the row; empty for none
    };
    Q_ENUM(Role)
    enum class Kind { Folder, TuneUp, EmptySection };
    Q_ENUM(Kind)

    using KeyedRowListModel::KeyedRowListModel;

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
