#pragma once

#include <QStringList>

#include <memory>
#include <string>

class QAbstractItemModel;
class QAbstractItemModelTester;

namespace corvane::test {

// Runs Qt's model tester on a model for as long as it lives, checking every change the model
// signals against what it then reports, and keeps what the tester found wrong instead of
// ending the process. One at a time.
class ItemModelCheck {
public:
    explicit ItemModelCheck(QAbstractItemModel* model);
    ~ItemModelCheck();
    ItemModelCheck(const ItemModelCheck&) = delete;
    ItemModelCheck& operator=(const ItemModelCheck&) = delete;

    const QStringList& failures() const;
    // All of them, one per line, for a failure message.
    std::string text() const { return failures().join(QLatin1Char('\n')).toStdString(); }

private:
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

} // namespace corvane::test
