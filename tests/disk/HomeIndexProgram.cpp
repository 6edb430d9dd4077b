// A program that prepares the home folder's index and returns from main, as a short-lived
// tool would: it must end cleanly with the index's threads still about.

#include "disk/DiskIndex.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    corvane::DiskIndex::home()->prepare();
    return 0;
}
