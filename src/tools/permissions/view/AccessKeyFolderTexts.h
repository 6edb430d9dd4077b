#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The words of the access key folder for QML: the note over the done picture and the one
// accessibility label of the whole picture, for a phase in the folder's own order (idle,
// reading, done), the number taken back and the idle tag (undefined or null for none; an empty
// text is still a tag).
class AccessKeyFolderTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int phase READ phase WRITE setPhase NOTIFY textsChanged)
    Q_PROPERTY(int takenBackCount READ takenBackCount WRITE setTakenBackCount NOTIFY textsChanged)
    // The idle tag, shown only while hasIdleTag holds.
    Q_PROPERTY(bool hasIdleTag READ hasIdleTag WRITE setHasIdleTag NOTIFY textsChanged)
    Q_PROPERTY(QString idleTag READ idleTag WRITE setIdleTag NOTIFY textsChanged)
    Q_PROPERTY(QString note READ note NOTIFY textsChanged)
    Q_PROPERTY(QString label READ label NOTIFY textsChanged)

public:
    explicit AccessKeyFolderTexts(QObject* parent = nullptr);

    int phase() const { return phase_; }
    void setPhase(int phase);
    int takenBackCount() const { return takenBackCount_; }
    void setTakenBackCount(int count);
    bool hasIdleTag() const { return hasIdleTag_; }
    void setHasIdleTag(bool has);
    QString idleTag() const { return idleTag_; }
    void setIdleTag(const QString& tag);

    QString note() const;
    QString label() const;

Q_SIGNALS:
    void textsChanged();

private:
    int phase_ = 0;
    int takenBackCount_ = 0;
    bool hasIdleTag_ = false;
    QString idleTag_;
};

} // namespace corvane
