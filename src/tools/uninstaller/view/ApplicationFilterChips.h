#pragma once

#include "tools/uninstaller/view/ApplicationListRules.h"

#include <QAbstractListModel>
#include <QList>

namespace corvane {

// One filter chip: its count, or that the count is still being worked out, and whether it is
// the chosen one.
struct ApplicationFilterChip {
    AppListFilter filter = AppListFilter::all;
    int count = 0;
    bool countIsPending = false;
    bool isChosen = false;

    bool operator==(const ApplicationFilterChip&) const = default;
};

// The four chips above the application list, always in the same order; a change is announced
// for the chips it touches. GUI thread.
class ApplicationFilterChips : public QAbstractListModel {
    Q_OBJECT

public:
    enum class Role {
        filter = Qt::UserRole + 1, // the chip's place, as setFilter takes it
        title,
        count,
        countIsPending,
        isChosen,
    };
    Q_ENUM(Role)

    explicit ApplicationFilterChips(QObject* parent = nullptr);

    const QList<ApplicationFilterChip>& chips() const { return chips_; }
    void setChips(const QList<ApplicationFilterChip>& chips);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<ApplicationFilterChip> chips_;
};

} // namespace corvane
