#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The one accessibility label of the spinning arrows folder for QML, for a phase in the
// folder's own order (idle, checking, up to date) and the idle tag when it has one (an empty
// text is still a tag).
class SpinningArrowsFolderTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int phase READ phase WRITE setPhase NOTIFY textsChanged)
    Q_PROPERTY(bool hasIdleTag READ hasIdleTag WRITE setHasIdleTag NOTIFY textsChanged)
    Q_PROPERTY(QString idleTag READ idleTag WRITE setIdleTag NOTIFY textsChanged)
    Q_PROPERTY(QString label READ label NOTIFY textsChanged)

public:
    explicit SpinningArrowsFolderTexts(QObject* parent = nullptr);

    int phase() const { return phase_; }
    void setPhase(int phase);
    bool hasIdleTag() const { return hasIdleTag_; }
    void setHasIdleTag(bool has);
    QString idleTag() const { return idleTag_; }
    void setIdleTag(const QString& tag);

    QString label() const;

Q_SIGNALS:
    void textsChanged();

private:
    int phase_ = 0;
    bool hasIdleTag_ = false;
    QString idleTag_;
};

} // namespace corvane
