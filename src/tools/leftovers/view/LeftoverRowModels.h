#pragma once

#include "platform/foundation/RowReusingListModel.h"

#include <QString>

namespace corvane {

// One finding of the App Leftovers list, under its section heading.
struct LeftoverFindingRow {
    QString bundleIdentifier;
    QString title;
    QString subtitle;
    QString size;
    QString letter; // the tile's letter
    QString section; // "The app is gone" or "Look only"
    QString heading; // the section on its first row, else empty
    bool isSelectable = false;
    int tickState = 0; // LFCheckbox's Off, On, Mixed
    bool isFocused = false;

    static QString keyOf(const LeftoverFindingRow& row) { return row.bundleIdentifier; }
    bool operator==(const LeftoverFindingRow&) const = default;
};

// The findings as the list card shows them: the removable ones, then the look-only ones. Rows keep
// their place while only ticks and focus change; any other list refills the rows shown rather
// than making them anew. GUI thread.
class LeftoverFindingListModel : public RowReusingListModel<LeftoverFindingRow, &LeftoverFindingRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        bundleIdentifier = Qt::UserRole + 1,
        title,
        subtitle,
        size,
        letter,
        section,
        heading,
        isSelectable,
        tickState,
        isFocused,
    };
    Q_ENUM(Role)

    explicit LeftoverFindingListModel(QObject* parent = nullptr);

    // The rows; a list that is not the one shown with rows left out tells `refilled` after.
    void showRows(const QList<LeftoverFindingRow>& rows);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    // The rows shown hold another list now, as after another order: it is read from the top.
    void refilled();
};

// One Library place of the focused finding.
struct LeftoverItemRow {
    QString itemId;
    QString label; // the category's label
    QString folderColor; // an LFFolderColor's name
    QString path; // "~" for the home folder
    QString url; // the full path, for the file manager
    QString size; // "empty" for nothing
    bool isTicked = false;

    static QString keyOf(const LeftoverItemRow& row) { return row.itemId; }
    bool operator==(const LeftoverItemRow&) const = default;
};

// The places of the finding in the detail pane, in the finding's order. GUI thread.
class LeftoverItemListModel : public KeyedRowListModel<LeftoverItemRow, &LeftoverItemRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        itemId = Qt::UserRole + 1,
        label,
        folderColor,
        path,
        url,
        size,
        isTicked,
    };
    Q_ENUM(Role)

    explicit LeftoverItemListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

// One line of the "Why this is here" popover.
struct LeftoverEvidenceRow {
    QString key; // its place in the list, as evidence may repeat
    QString detail;
    bool supports = false; // moderate or stronger: shown ticked

    static QString keyOf(const LeftoverEvidenceRow& row) { return row.key; }
    bool operator==(const LeftoverEvidenceRow&) const = default;
};

// The evidence of the focused finding, in the assessment's order. GUI thread.
class LeftoverEvidenceListModel : public KeyedRowListModel<LeftoverEvidenceRow, &LeftoverEvidenceRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        detail = Qt::UserRole + 1,
        supports,
    };
    Q_ENUM(Role)

    explicit LeftoverEvidenceListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
