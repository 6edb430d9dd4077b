#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// One part of a breakdown bar, identified by its label (the labels of one bar differ). A
// part of zero or fewer bytes is neither drawn nor listed, so a page keeps its usual parts
// and gives an empty one zero bytes.
class LFBreakdownPart : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY changed)
    // A number in QML; whole bytes here.
    Q_PROPERTY(double bytes READ bytesValue WRITE setBytesValue NOTIFY bytesChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

public:
    explicit LFBreakdownPart(QObject* parent = nullptr);

    QString label() const { return label_; }
    void setLabel(const QString& label);
    qint64 bytes() const { return bytes_; }
    void setBytes(qint64 bytes);
    double bytesValue() const { return double(bytes_); }
    void setBytesValue(double bytes);
    QColor color() const { return color_; }
    void setColor(const QColor& color);

Q_SIGNALS:
    void changed();
    void bytesChanged();

private:
    QString label_;
    qint64 bytes_ = 0;
    QColor color_;
};

} // namespace corvane
