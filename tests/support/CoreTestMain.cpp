#include <QCoreApplication>

#include <gtest/gtest.h>

// Engine tests run under a plain application object: event loops and queued calls work, and
// nothing of the graphical stack is loaded or needed.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
