#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace corvane {

class RollingNumberThrottle;

// What a rolling number shows and how the newest value arrives, for the RollingNumber
// view: changes reach the text at most on every half-second tick of the clock.
class RollingNumberState : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(Format format READ format WRITE setFormat NOTIFY displayChanged)
    Q_PROPERTY(bool hasStartText READ hasStartText WRITE setHasStartText NOTIFY displayChanged)
    // The number on screen (the value itself before the view first appeared).
    Q_PROPERTY(double displayed READ displayed NOTIFY displayChanged)
    Q_PROPERTY(QString text READ text NOTIFY displayChanged)
    Q_PROPERTY(bool showsStart READ showsStart NOTIFY displayChanged)
    // How the latest shown value arrived; announced before the display changes.
    Q_PROPERTY(Reveal reveal READ reveal NOTIFY revealChanged)

public:
    enum Format { Bytes, Count };
    Q_ENUM(Format)
    enum Reveal { Instantly, EasedIn, Rolled };
    Q_ENUM(Reveal)

    explicit RollingNumberState(QObject* parent = nullptr);
    ~RollingNumberState() override;

    double value() const { return value_; }
    void setValue(double value);
    Format format() const { return format_; }
    void setFormat(Format format);
    bool hasStartText() const { return hasStartText_; }
    void setHasStartText(bool hasStartText);

    double displayed() const;
    QString text() const;
    bool showsStart() const;
    Reveal reveal() const { return reveal_; }

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();

Q_SIGNALS:
    void valueChanged();
    void revealChanged();
    void displayChanged();

private:
    std::unique_ptr<RollingNumberThrottle> throttle_;
    double value_ = 0;
    Format format_ = Count;
    bool hasStartText_ = false;
    bool onScreen_ = false;
    Reveal reveal_ = Instantly;
};

} // namespace corvane
