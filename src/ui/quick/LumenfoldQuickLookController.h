#pragma once

#include "ui/FilePreviewContent.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QJSEngine;
class QQmlEngine;

namespace corvane {

// The one preview window of the application: every page that previews a file calls
// preview(url), and the window shows that file alone, replacing whatever it showed. The file is
// read off the GUI thread; what it holds arrives in the properties below, and only the latest
// preview's reading is ever shown. The window is made from the QML engine that last asked for
// this object; without one there is no window, only the chosen URL.
class LumenfoldQuickLookController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QUrl previewURL READ previewURL NOTIFY previewURLChanged)
    // 1 while a URL is set, else 0: the window never shows more than one item.
    Q_PROPERTY(int previewItemCount READ numberOfPreviewItems NOTIFY previewURLChanged)
    Q_PROPERTY(bool isShown READ isShown NOTIFY isShownChanged)
    // Until the file has been read.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY contentChanged)
    // "picture", "text" or "file"; "file" while loading.
    Q_PROPERTY(QString kind READ kind NOTIFY contentChanged)
    Q_PROPERTY(QString name READ name NOTIFY contentChanged)
    Q_PROPERTY(QString fileExtension READ fileExtension NOTIFY contentChanged)
    // Empty when the size is not known.
    Q_PROPERTY(QString sizeText READ sizeText NOTIFY contentChanged)
    Q_PROPERTY(QString text READ text NOTIFY contentChanged)
    Q_PROPERTY(QImage picture READ picture NOTIFY contentChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY contentChanged)

public:
    // Runs on a pool thread.
    using Reader = std::function<FilePreviewContent(const QString& path)>;

    // An empty reader reads the file with readFilePreviewContent.
    explicit LumenfoldQuickLookController(Reader reader, QObject* parent = nullptr);
    ~LumenfoldQuickLookController() override;

    // The instance QML gets: the installed one, else one made on first use.
    static LumenfoldQuickLookController* shared();
    static void setSharedInstance(LumenfoldQuickLookController* controller);
    static LumenfoldQuickLookController* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    // Shows the file in the window, brought to the front as the window that takes the keys.
    Q_INVOKABLE void preview(const QUrl& url);
    // Hides the window; the next preview shows it again.
    Q_INVOKABLE void close();

    QUrl previewURL() const { return previewURL_; }
    int numberOfPreviewItems() const { return previewURL_.isEmpty() ? 0 : 1; }
    // The previewed URL whatever the index; empty when there is none.
    QUrl previewItem(int index) const;

    bool isShown() const;
    bool isLoading() const { return loading_; }
    QString kind() const;
    QString name() const { return content_.name; }
    QString fileExtension() const { return content_.fileExtension; }
    QString sizeText() const;
    QString text() const { return content_.text; }
    QImage picture() const { return content_.picture; }
    QString problem() const { return content_.problem; }
    // The window, once made.
    QQuickWindow* panel() const { return panel_; }

    // The engine the window is made from; create() sets it.
    void setEngine(QQmlEngine* engine);

Q_SIGNALS:
    void previewURLChanged();
    void isShownChanged();
    void contentChanged();

private:
    void showPanel();

    Reader reader_;
    QUrl previewURL_;
    FilePreviewContent content_;
    bool loading_ = false;
    quint64 generation_ = 0;
    QPointer<QQmlEngine> engine_;
    QPointer<QQuickWindow> panel_;
};

} // namespace corvane
