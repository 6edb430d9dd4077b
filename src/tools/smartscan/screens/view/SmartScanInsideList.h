#pragma once

#include "SmartScanInsidePartListModel.h"
#include "tools/smartscan/screens/InsideList.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace corvane {

// The list of the opened finding's parts: search, order, the shown rows with their ticks, the
// row of hidden parts and the no-match row. The desk hands it the finding's parts and ticks;
// a part tick and "Show" go back through the functions it is given. GUI thread.
class SmartScanInsideList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The results desk makes the inside list")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(Order order READ order WRITE setOrder NOTIFY orderChanged)
    Q_PROPERTY(corvane::SmartScanInsidePartListModel* rows READ rows CONSTANT)
    Q_PROPERTY(int partCount READ partCount NOTIFY changed)
    Q_PROPERTY(bool showsSearch READ showsSearch NOTIFY changed)
    Q_PROPERTY(QString searchPlaceholder READ searchPlaceholder NOTIFY changed)
    Q_PROPERTY(bool ticksPerPart READ ticksPerPart NOTIFY changed)
    Q_PROPERTY(bool partsCarryDates READ partsCarryDates NOTIFY changed)
    Q_PROPERTY(int hiddenCount READ hiddenCount NOTIFY changed)
    Q_PROPERTY(QString hiddenBytesText READ hiddenBytesText NOTIFY changed)
    Q_PROPERTY(bool showsNoMatch READ showsNoMatch NOTIFY changed)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY changed)

public:
    // Capitalised, as QML reads them; the cases of InsideOrder.
    enum class Order { Biggest, Name, Oldest };
    Q_ENUM(Order)

    struct Environment {
        // Ticks or unticks one part of the finding.
        std::function<void(const QString& partId, const QString& ruleIdentifier)> togglePart;
        std::function<void(const QStringList& paths)> reveal; // revealInFileManager by default
        std::function<QDateTime()> now; // the current time by default
    };

    explicit SmartScanInsideList(QObject* parent = nullptr);
    SmartScanInsideList(Environment environment, QObject* parent = nullptr);
    ~SmartScanInsideList() override;

    void setEnvironment(Environment environment);
    // The opened finding and its parts as built, largest first.
    void setFinding(const QString& ruleIdentifier, const QList<InsidePart>& parts);
    void setTicks(const QSet<QString>& selected, const QHash<QString, QHash<QString, qint64>>& untickedParts);
    // The finding with its parts, the ticks, the search and the order at once: the list is drawn
    // once, and not at all when nothing changed.
    void showFinding(const QString& ruleIdentifier, const QList<InsidePart>& parts, const QSet<QString>& selected,
                     const QHash<QString, QHash<QString, qint64>>& untickedParts, const QString& query, Order order);

    QString query() const { return query_; }
    void setQuery(const QString& query);
    Order order() const { return order_; }
    void setOrder(Order order);
    SmartScanInsidePartListModel* rows() const { return rows_; }
    int partCount() const { return int(parts_.size()); }
    bool showsSearch() const { return parts_.size() >= 2; }
    QString searchPlaceholder() const;
    bool ticksPerPart() const;
    bool partsCarryDates() const { return listing_.partsCarryDates; }
    int hiddenCount() const { return int(listing_.hiddenCount); }
    QString hiddenBytesText() const;
    bool showsNoMatch() const { return listing_.showsNoMatch; }
    QString noMatchText() const;

    Q_INVOKABLE void togglePart(const QString& partId);
    Q_INVOKABLE void show(const QString& partId);

Q_SIGNALS:
    void queryChanged();
    void orderChanged();
    void changed();

private:
    void refresh();

    Environment environment_;
    QString ruleIdentifier_;
    QList<InsidePart> parts_;
    QSet<QString> selected_;
    QHash<QString, QHash<QString, qint64>> untickedParts_;
    QString query_;
    Order order_ = Order::Biggest;
    InsideListing listing_;
    SmartScanInsidePartListModel* rows_;
};

} // namespace corvane
