#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The one accessibility label of the spinning arrows folder for QML, for a phase in the
// folder's own order (idle, checking, up to date) and the idle tag (undefined or null for none;
// an empty text is still a tag).
class SpinningArrowsFolderTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int phase READ phase WRITE setPhase NOTIFY textsChanged)
    Q_PROPERTY(QVariant idleTag READ idleTag WRITE setIdleTag NOTIFY textsChanged)
    Q_PROPERTY(QString label READ label NOTIFY textsChanged)

public:
    explicit SpinningArrowsFolderTexts(QObject* parent = nullptr);

    int phase() const { return phase_; }
    void setPhase(int phase);
    QVariant idleTag() const { return idleTag_; }
    void setIdleTag(const QVariant& tag);

    QString label() const;

Q_SIGNALS:
    void textsChanged();

private:
    int phase_ = 0;
    QVariant idleTag_;
};

} // namespace corvane
