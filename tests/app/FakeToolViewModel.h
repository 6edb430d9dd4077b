#pragma once

#include "app/ToolValuesFixture.h"
#include "app/shell/ToolModels.h"

#include <QObject>

namespace corvane::test {

// A tool's view model reduced to what the shell reads: each set() stores the value and announces
// a change, as a view model does after storing its state.
class FakeToolViewModel : public QObject {
    Q_OBJECT

public:
    // Joins the container the way a tool's step does.
    explicit FakeToolViewModel(ToolModels& tools)
    {
        tools.watch(this, [this](ToolValues& values) {
            if (edit_)
                edit_(values);
        });
    }

    void set(ToolEdit edit)
    {
        edit_ = std::move(edit);
        Q_EMIT stateChanged();
    }
    // Announces without changing anything, as a view model may.
    void touch() { Q_EMIT stateChanged(); }

Q_SIGNALS:
    void stateChanged();

private:
    ToolEdit edit_;
};

} // namespace corvane::test
