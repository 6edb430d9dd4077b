#pragma once

#include "navigation/AppRoute.h"

#include <QAbstractListModel>
#include <QList>

#include <optional>

namespace corvane {

// One tool entry of the sidebar and the rail, with its marks.
struct SidebarRouteRow {
    AppRoute route = AppRoute::smartScan;
    // Its place among all visible entries, which staggers the first-launch reveal.
    int revealIndex = 0;
    bool isSelected = false;
    bool hasResults = false;
    bool isNew = false;
    // Percent done, negative while the share cannot be told; none when the tool is idle.
    std::optional<int> busy;

    bool operator==(const SidebarRouteRow&) const = default;
};

// The tool entries of one sidebar section, in order. GUI thread.
class SidebarRouteListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Role {
        route = Qt::UserRole + 1, // the stored value
        title,
        systemImage,
        folderColor, // empty for a route without one
        revealIndex,
        isSelected,
        hasResults,
        isNew,
        isBusy,
        busyPercent, // 0 when idle
        accessibilityValue, // the busy description, else "Results ready" when it has results
    };
    Q_ENUM(Role)

    explicit SidebarRouteListModel(QList<SidebarRouteRow> rows = {}, QObject* parent = nullptr);

    const QList<SidebarRouteRow>& rows() const { return rows_; }
    // New marks for the same routes; each run of changed rows is announced once.
    void updateRows(const QList<SidebarRouteRow>& rows);

    // "Working", "Working, 40 percent"; empty when not busy.
    static QString busyDescription(std::optional<int> busy);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<SidebarRouteRow> rows_;
};

} // namespace corvane
