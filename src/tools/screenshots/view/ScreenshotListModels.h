#pragma once

#include "tools/screenshots/ScreenshotItem.h"
#include "tools/screenshots/view/ScreenshotSection.h"

#include "platform/foundation/KeyedRowListModel.h"

namespace corvane {

// A found screenshot as a row, with whether it is ticked.
struct ScreenshotItemRow {
    ScreenshotItem item;
    bool isSelected = false;

    static QString keyOf(const ScreenshotItemRow& row) { return row.item.id; }
    bool operator==(const ScreenshotItemRow&) const = default;
};

// Screenshots in the view model's order. GUI thread.
class ScreenshotItemListModel : public KeyedRowListModel<ScreenshotItemRow, &ScreenshotItemRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        id = Qt::UserRole + 1,
        url,
        path,
        displayName,
        relativePath,
        allocatedSize,
        potentialBytes, // what removing it would free
        width,
        height,
        date, // invalid when undated
        dateSource, // the source's stored text; empty when undated
        modificationDate,
        captureType,
        confidence, // "Confirmed" or "Likely"
        evidence, // the labels, strong evidence first
        isCloudOnly,
        hardLinkCount,
        isSelected,
    };
    Q_ENUM(Role)

    explicit ScreenshotItemListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

struct ScreenshotSectionRow {
    ScreenshotSection section;

    static QString keyOf(const ScreenshotSectionRow& row) { return row.section.title; }
    bool operator==(const ScreenshotSectionRow&) const = default;
};

// The titled groups of the shown screenshots. GUI thread.
class ScreenshotSectionListModel : public KeyedRowListModel<ScreenshotSectionRow, &ScreenshotSectionRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        title = Qt::UserRole + 1,
        itemIdentifiers, // in shown order
        itemCount,
        bytes,
        selectableIdentifiers,
        tiles, // what each item's tile is drawn from, in shown order
    };
    Q_ENUM(Role)

    explicit ScreenshotSectionListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
