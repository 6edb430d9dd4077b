#pragma once

#include "SmartScanInsideList.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class SmartScanDeskModel;

// The panel of the desk's opened finding: its folder's caption, its tick, name, explanation
// and size, the list of its parts and the closing sentence. The search and order of the list
// are the desk's; ticks go to the desk. GUI thread.
class SmartScanFindingPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvane::SmartScanDeskModel* desk READ desk WRITE setDesk NOTIFY deskChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY changed) // "System Junk · inside"
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    Q_PROPERTY(int tickState READ tickState NOTIFY changed) // LFCheckbox's state
    Q_PROPERTY(QString tickLabel READ tickLabel NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString amountCaption READ amountCaption NOTIFY changed)
    Q_PROPERTY(QString closingText READ closingText NOTIFY changed)
    // The closing dot is the tick green; else the folder's accent shade.
    Q_PROPERTY(bool closingIsGreen READ closingIsGreen NOTIFY changed)
    Q_PROPERTY(QString folderColor READ folderColor NOTIFY changed)
    Q_PROPERTY(corvane::SmartScanInsideList* list READ list CONSTANT)

public:
    explicit SmartScanFindingPanelModel(QObject* parent = nullptr);
    ~SmartScanFindingPanelModel() override;

    SmartScanDeskModel* desk() const;
    void setDesk(SmartScanDeskModel* desk);
    QString caption() const { return caption_; }
    QString name() const { return name_; }
    QString explanation() const { return explanation_; }
    int tickState() const { return tickState_; }
    QString tickLabel() const { return tickLabel_; }
    QString amountText() const { return amountText_; }
    QString amountCaption() const { return amountCaption_; }
    QString closingText() const { return closingText_; }
    bool closingIsGreen() const { return closingIsGreen_; }
    QString folderColor() const { return folderColor_; }
    SmartScanInsideList* list() const { return list_; }

    Q_INVOKABLE void toggleFinding();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void deskChanged();
    void changed();

private:
    void refresh();

    QPointer<SmartScanDeskModel> desk_;
    QList<QMetaObject::Connection> deskConnections_;
    QString ruleIdentifier_;
    QString caption_;
    QString name_;
    QString explanation_;
    int tickState_ = 0;
    QString tickLabel_;
    QString amountText_;
    QString amountCaption_;
    QString closingText_;
    bool closingIsGreen_ = false;
    QString folderColor_;
    SmartScanInsideList* list_;
};

} // namespace corvane
