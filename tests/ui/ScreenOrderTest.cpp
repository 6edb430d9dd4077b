#include "ui/quick/LFScreenOrder.h"

#include <QCoreApplication>
#include <QList>
#include <QQuickItem>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

// Rows as a list holds them: children of one item, each named by its place in the tree.
struct Rows {
    QQuickItem holder;
    QList<QQuickItem*> made;

    QQuickItem* make(const QString& name, qreal x, qreal y)
    {
        auto* row = new QQuickItem(&holder);
        row->setObjectName(name);
        row->setPosition({x, y});
        row->setSize({100, 40});
        made.append(row);
        return row;
    }
    // The names in tree order, which is Tab's.
    std::string order() const
    {
        QStringList names;
        for (const QQuickItem* child : holder.childItems())
            names << child->objectName();
        return names.join(QLatin1Char(' ')).toStdString();
    }
};

TEST(ScreenOrderTest, RowsAreRestackedTopToBottomWhenHeldWhenMadeAndWhenMoved)
{
    Rows rows;
    rows.make("below", 0, 80);
    rows.make("right", 110, 0);
    rows.make("left", 0, 0);
    LFScreenOrder order;
    order.setHolder(&rows.holder);
    EXPECT_EQ(rows.order(), "left right below");

    // A row made later above the others, once the event loop has let the view place it.
    rows.make("above", 0, -40);
    QCoreApplication::processEvents();
    EXPECT_EQ(rows.order(), "above left right below");

    // A row the view makes where it stands and places afterwards, and rows a resize moves.
    QQuickItem* placedLater = rows.make("placedLater", 0, 0);
    QCoreApplication::processEvents();
    placedLater->setY(200);
    rows.made[0]->setY(-80);
    QCoreApplication::processEvents();
    EXPECT_EQ(rows.order(), "below above left right placedLater");

    // Another holder's rows are no longer followed.
    Rows other;
    other.make("only", 0, 0);
    order.setHolder(&other.holder);
    rows.made[0]->setY(300);
    QCoreApplication::processEvents();
    EXPECT_EQ(rows.order(), "below above left right placedLater");
}

} // namespace
} // namespace corvane
