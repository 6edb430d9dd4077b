#include "platform/fs/PathComponentPrefix.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

QStringList components(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list.append(QString::fromUtf8(name));
    return list;
}

TEST(PathComponentPrefixTest, WholeComponentsAreComparedExactly)
{
    struct Case {
        const char* what;
        QStringList prefix;
        QStringList path;
        bool expected;
    };
    const std::vector<Case> cases{
        {"a folder contains its item", components({"/", "Applications"}), components({"/", "Applications", "A.app"}),
         true},
        {"an item does not contain its folder", components({"/", "Applications", "A.app"}),
         components({"/", "Applications"}), false},
        {"a shorter name is not a folder", components({"/", "Apps"}), components({"/", "Applications"}), false},
        {"a name that begins another is not its folder", components({"/", "Applications", "A"}),
         components({"/", "Applications", "A.app"}), false},
        {"equal lists", components({"/", "Applications"}), components({"/", "Applications"}), true},
        {"an empty prefix", {}, components({"/", "Applications"}), true},
        {"both empty", {}, {}, true},
        {"letter case matters", components({"/", "applications"}), components({"/", "Applications", "A.app"}), false},
        // Two spellings of one accented name are two files here, as the file system keeps them.
        {"composed and decomposed names differ", components({"/", "Caf\u00e9"}), components({"/", "Cafe\u0301", "x"}),
         false},
        {"a relative list is not under the root", components({"/"}), components({"Applications"}), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathComponentsHavePrefix(c.prefix, c.path), c.expected) << c.what;
}

} // namespace
} // namespace corvane
