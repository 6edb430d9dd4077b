/*
 * Checks how a binding moves signal connections from one model to the next, reports whether the
 * model changed, and reads as empty once its model is destroyed. A small page struct rebinds
 * through a callback that connects to the new model, and it logs the sender of every signal it
 * hears, so a connection left behind would show as an extra entry. The last test uses the shorter
 * form, which takes one signal and one slot.
 */
#include "ui/ViewModelBinding.h"

#include <QObject>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;

// A view model as the page models see one: something that announces its changes.
class BoundModel : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed();
};

namespace {

// A page that counts what it hears from each model it was bound to.
struct ListeningPage {
    // Receiver of the connections, so Qt drops them when the page goes. The tests declare their
    // models before the page, so the page is destroyed first.
    QObject context;
    ViewModelBinding<BoundModel> model;
    int connects = 0;
    QList<const BoundModel*> heard;

    bool bind(BoundModel* next)
    {
        // Runs only for a change to a model that is not null, which is what connects counts.
        // Handing the connection over in made is what lets the binding drop it later.
        return model.rebind(next, [this](BoundModel& bound, ViewModelConnections& made) {
            ++connects;
            made << QObject::connect(&bound, &BoundModel::changed, &context, [this, &bound] { heard.append(&bound); });
        });
    }
};

TEST(ViewModelBindingTest, AnotherModelTakesOverTheConnections)
{
    BoundModel first;
    BoundModel second;
    ListeningPage page;
    ASSERT_TRUE(page.bind(&first));
    ASSERT_TRUE(page.bind(&second));
    Q_EMIT first.changed();
    Q_EMIT second.changed();
    EXPECT_EQ(page.heard, QList<const BoundModel*>{&second});
    EXPECT_EQ(page.model.data(), &second);
    EXPECT_EQ(page.connects, 2);
}

TEST(ViewModelBindingTest, TheSameModelAgainChangesNothing)
{
    BoundModel model;
    ListeningPage page;
    ASSERT_TRUE(page.bind(&model));
    EXPECT_FALSE(page.bind(&model));
    Q_EMIT model.changed();
    // Connected once and still connected: one change heard once.
    EXPECT_EQ(page.connects, 1);
    EXPECT_EQ(page.heard, QList<const BoundModel*>{&model});
}

TEST(ViewModelBindingTest, NoModelDropsTheConnectionsAndMakesNone)
{
    BoundModel model;
    ListeningPage page;
    EXPECT_FALSE(page.bind(nullptr)); // none held already
    ASSERT_TRUE(page.bind(&model));
    ASSERT_TRUE(page.bind(nullptr));
    Q_EMIT model.changed();
    EXPECT_TRUE(page.heard.isEmpty());
    EXPECT_EQ(page.connects, 1);
    EXPECT_FALSE(page.model);
}

TEST(ViewModelBindingTest, ADestroyedModelReadsAsNone)
{
    auto gone = std::make_unique<BoundModel>();
    BoundModel next;
    ListeningPage page;
    ASSERT_TRUE(page.bind(gone.get()));
    const QPointer<BoundModel> answerLater = page.model.guarded();
    gone.reset();
    EXPECT_EQ(page.model.data(), nullptr);
    EXPECT_EQ(answerLater.data(), nullptr);
    // A destroyed model already counts as none, so binding null is no change and returns false.
    EXPECT_FALSE(page.bind(nullptr));
    ASSERT_TRUE(page.bind(&next));
    Q_EMIT next.changed();
    EXPECT_EQ(page.heard, QList<const BoundModel*>{&next});
}

TEST(ViewModelBindingTest, OneSignalFollowedByOneSlot)
{
    BoundModel first;
    BoundModel second;
    QObject page;
    ViewModelBinding<BoundModel> model;
    int heard = 0;
    const auto follow = [&](BoundModel* next) {
        return model.rebind(next, &BoundModel::changed, &page, [&heard] { ++heard; });
    };
    ASSERT_TRUE(follow(&first));
    EXPECT_FALSE(follow(&first));
    Q_EMIT first.changed();
    ASSERT_TRUE(follow(&second));
    Q_EMIT first.changed();
    Q_EMIT second.changed();
    // One from first while it was bound and one from second; a leftover connection to first would
    // make it three.
    EXPECT_EQ(heard, 2);
}

} // namespace

#include "ViewModelBindingTest.moc"
