// Retaining containers and the auto-release pool: every element is held
// exactly once by each container that has it, and let go when it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ContextFixture.h"
#include "engine/core/InPlaceSort.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/RefMap.h"
#include "engine/core/RefVector.h"

using namespace eng;

namespace {

// Counts its own destruction.
struct Probe : Ref {
    // A new probe starts with one reference, which belongs to the test and is given back with
    // release() or autorelease().
    explicit Probe(int* deaths) : m_deaths(deaths) {}
    ~Probe() override { ++*m_deaths; }
    // Borrowed: the counter has to outlive the probe, so each test declares it before creating
    // one.
    int* m_deaths;
};

}  // namespace

// An index past the end is reported (one assertion line) and gives null or
// changes nothing; indices in range and a missing map key are silent.
TEST(RefVectorTest, IndexPastTheEndIsReportedAndHarmless) {
    std::vector<std::string> lines;
    // The sink holds a reference to lines, so it is taken out again before the test ends.
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    int deaths = 0;
    auto* a = new Probe(&deaths);
    {
        RefVector<Probe> v;
        RefMap<std::string, Probe> m;
        v.pushBack(a);
        m.insert("a", a);
        struct Case { const char* what; std::function<void()> touch; size_t reports; };
        // The reports field is the number of log lines expected. size_t(-1) is the largest index
        // there is: a bounds check that added one to it would wrap to 0 and let it through.
        const Case cases[] = {
            {"at in range", [&] { EXPECT_EQ(v.at(0), a); }, 0},
            {"at one past the end", [&] { EXPECT_EQ(v.at(1), nullptr); }, 1},
            {"at far past the end", [&] { EXPECT_EQ(v.at(size_t(-1)), nullptr); }, 1},
            {"erase past the end", [&] { v.erase(5); EXPECT_EQ(v.size(), 1u); }, 1},
            {"front and back", [&] { EXPECT_EQ(v.front(), a); EXPECT_EQ(v.back(), a); }, 0},
            {"map key missing", [&] { EXPECT_EQ(m.at("b"), nullptr); }, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Emptied for each case, so that lines[0] below is that case's own report.
            lines.clear();
            c.touch();
            ASSERT_EQ(lines.size(), c.reports);
            if (c.reports) {
                EXPECT_NE(lines[0].find("Assert failed: RefVector"), std::string::npos) << lines[0];
            }
        }
        // One reference each for the test, the vector and the map.
        EXPECT_EQ(a->getReferenceCount(), 3u) << "nothing was released by the misses";
    }
    setLogSink(nullptr);
    a->release();
    EXPECT_EQ(deaths, 1);
}

TEST(RefVectorTest, HoldsOneReferencePerElementAndLetsGoOnEveryWayOut) {
    int deaths = 0;
    auto* a = new Probe(&deaths);
    auto* b = new Probe(&deaths);
    auto* c = new Probe(&deaths);
    {
        RefVector<Probe> v;
        v.pushBack(a);
        v.pushBack(b);
        // Inserting at the front makes the order c, a, b, which the erase by index further down
        // relies on.
        v.insert(0, c);
        v.pushBack(nullptr);  // ignored
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v.at(0), c);
        EXPECT_EQ(v.at(7), nullptr);
        EXPECT_EQ(a->getReferenceCount(), 2u);

        // A copy takes references of its own: a is now held by the test, v and copy.
        RefVector<Probe> copy(v);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        copy = copy;  // self-assignment keeps the references
        EXPECT_EQ(a->getReferenceCount(), 3u);
        RefVector<Probe> moved(std::move(copy));
        EXPECT_EQ(a->getReferenceCount(), 3u) << "a move hands the references over";

        // b drops from 3 to 2, held by the test and moved. The second call finds nothing and must
        // not release it again.
        EXPECT_TRUE(v.eraseObject(b));
        EXPECT_FALSE(v.eraseObject(b));
        EXPECT_EQ(b->getReferenceCount(), 2u);
        // With b gone v holds c and a, so index 0 is c, whose count falls from 3 to 2.
        v.erase(0);   // c
        v.erase(99);  // out of range: nothing
        EXPECT_EQ(c->getReferenceCount(), 2u);
        // Takes the last container reference from c, leaving the test's own; a is still in v until
        // the block ends.
        moved.clear();
        EXPECT_EQ(c->getReferenceCount(), 1u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u) << "the vector let go when it went away";
    EXPECT_EQ(deaths, 0);
    a->release();
    b->release();
    c->release();
    EXPECT_EQ(deaths, 3);
}

TEST(RefMapTest, ReplacingAKeyReleasesTheOldValue) {
    int deaths = 0;
    auto* a = new Probe(&deaths);
    auto* b = new Probe(&deaths);
    {
        RefMap<std::string, Probe> m;
        m.insert("k", a);
        // Retaining without releasing would leave 3 here, and releasing without retaining would
        // leave 1.
        m.insert("k", a);  // the same value again: still one reference
        EXPECT_EQ(a->getReferenceCount(), 2u);
        // The key now holds b, so a falls back to the test's single reference.
        m.insert("k", b);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(m.at("k"), b);
        EXPECT_EQ(m.at("missing"), nullptr);
        // a goes up to 2 under the second key and back to 1 when that key is erased; erasing it
        // twice only returns false.
        m.insert("j", a);
        EXPECT_TRUE(m.erase("j"));
        EXPECT_FALSE(m.erase("j"));
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(b->getReferenceCount(), 2u);
    }
    EXPECT_EQ(b->getReferenceCount(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(deaths, 2);
}

// Adds nothing to the base fixture; TEST_F takes the suite's name from this class.
class AutoreleasePoolTest : public testsupport::ContextTest {};

TEST_F(AutoreleasePoolTest, AnAutoreleasedObjectLivesUntilThePoolIsDrained) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    kept->autorelease();
    // The count is now 2. Draining the pool takes one away, so kept survives with 1.
    kept->retain();  // someone holds on to it
    auto* dropped = new Probe(&deaths);
    dropped->autorelease();
    EXPECT_EQ(deaths, 0);
    // dropped has only the reference that autorelease() gave to the pool, so it dies here and kept
    // does not.
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

// The allocation-free sort used on every frame orders like std::stable_sort:
// equal keys keep their order of arrival.
TEST(InPlaceSortTest, OrdersLikeStableSortAndKeepsTiesInArrivalOrder) {
    using Item = std::pair<int, int>;  // key, arrival
    // Covers empty, single, sorted, reversed, alternating and all-equal input, and a mix with
    // negative keys and repeats.
    const std::vector<std::vector<int>> keys = {
        {}, {7}, {1, 2, 3, 4}, {4, 3, 2, 1}, {2, 1, 2, 1, 2, 1}, {0, 0, 0}, {5, -1, 5, 3, -1, 0, 5, 3},
    };
    for (const std::vector<int>& k : keys) {
        std::vector<Item> mine, expected;
        // The second number records the arrival position, which makes items with equal keys
        // distinguishable.
        for (size_t i = 0; i < k.size(); ++i) mine.emplace_back(k[i], int(i));
        expected = mine;
        // Compares keys only, while the final check compares whole pairs, so a swapped tie shows
        // up. Keys 2, 1, 2, 1, 2, 1 must give arrivals 1, 3, 5 and then 0, 2, 4.
        auto byKey = [](const Item& a, const Item& b) { return a.first < b.first; };
        std::stable_sort(expected.begin(), expected.end(), byKey);
        eng::stableSortInPlace(mine.begin(), mine.end(), byKey);
        EXPECT_EQ(mine, expected);
    }
}
