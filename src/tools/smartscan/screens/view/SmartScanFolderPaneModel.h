#pragma once

#include "SmartScanFindingListModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

class SmartScanDeskModel;

// The pane of the desk's focused folder: its header, its findings in sections and the footnote
// line, redrawn from the desk whenever it recomputes; one pane shows each folder focused in
// turn. Ticks and openings go to the desk. GUI thread.
class SmartScanFolderPaneModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvane::SmartScanDeskModel* desk READ desk WRITE setDesk NOTIFY deskChanged)
    // The folder shown; empty for none.
    Q_PROPERTY(QString folderId READ folderId NOTIFY folderChanged)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString color READ color NOTIFY changed) // the folder colour's name
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString cleanNote READ cleanNote NOTIFY changed)
    // The footnote dot is the tick green; else the folder's accent shade.
    Q_PROPERTY(bool footnoteIsGreen READ footnoteIsGreen NOTIFY changed)
    Q_PROPERTY(corvane::SmartScanFindingListModel* rows READ rows CONSTANT)

public:
    explicit SmartScanFolderPaneModel(QObject* parent = nullptr);
    ~SmartScanFolderPaneModel() override;

    SmartScanDeskModel* desk() const;
    void setDesk(SmartScanDeskModel* desk);
    QString folderId() const { return folderId_; }
    QString title() const { return title_; }
    QString color() const { return color_; }
    QString explanation() const { return explanation_; }
    QString amountText() const { return amountText_; }
    QString caption() const { return caption_; }
    QString cleanNote() const { return cleanNote_; }
    bool footnoteIsGreen() const { return footnoteIsGreen_; }
    SmartScanFindingListModel* rows() const { return rows_; }

    Q_INVOKABLE void toggleFinding(const QString& ruleIdentifier);
    // Opens the finding's panel; nothing for a finding without an inside.
    Q_INVOKABLE void openFinding(const QString& ruleIdentifier);

Q_SIGNALS:
    void deskChanged();
    // Another folder is shown: its list starts at the top.
    void folderChanged();
    void changed();

private:
    void refresh();
    void showFolder(const QString& id);

    QPointer<SmartScanDeskModel> desk_;
    QMetaObject::Connection deskConnection_;
    QString folderId_;
    QString title_;
    QString color_;
    QString explanation_;
    QString amountText_;
    QString caption_;
    QString cleanNote_;
    bool footnoteIsGreen_ = false;
    SmartScanFindingListModel* rows_;
};

} // namespace corvane
