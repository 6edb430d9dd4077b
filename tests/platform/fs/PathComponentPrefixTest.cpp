/*
 * Runs a table of prefix and path pairs through pathComponentsHavePrefix, which has to match whole
 * names from the front and treat equivalent spellings of an accent as equal.
 */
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

// Comparing joined text would go wrong here: "/Applications/A" begins "/Applications/A.app", yet
// the third components differ and the answer is false. An empty prefix has nothing that could
// differ, so it fits every path, the empty one included.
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
        // Canonically equivalent names are one name, whichever form each side was written in.
        {"a composed folder holds a decomposed path", components({"/", "Caf\u00e9.app"}),
         components({"/", "Cafe\u0301.app", "Contents"}), true},
        {"a decomposed folder holds a composed path", components({"/", "Cafe\u0301.app"}),
         components({"/", "Caf\u00e9.app", "Contents"}), true},
        {"a different accent is another name", components({"/", "Caf\u00e9.app"}),
         components({"/", "Cafe\u0300.app", "Contents"}), false},
        {"an accent is not its bare letter", components({"/", "Caf\u00e9.app"}), components({"/", "Cafe.app"}), false},
        {"a relative list is not under the root", components({"/"}), components({"Applications"}), false},
    };
    // Each row prints its own description on failure, and EXPECT lets the remaining rows run.
    for (const Case& c : cases)
        EXPECT_EQ(pathComponentsHavePrefix(c.prefix, c.path), c.expected) << c.what;
}

} // namespace
} // namespace corvane
