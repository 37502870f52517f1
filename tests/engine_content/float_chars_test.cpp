// Plist number text: the shortest round-trip text and the strict reader,
// checked against the C++ library's own std::to_chars/from_chars (which the
// desktop library has), and under a locale whose decimal point is a comma.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "EngineFixture.h"
#include "engine/plist/FloatChars.h"

namespace {

template <typename T>
std::string reference(T value) {
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

bool read(const std::string& text, double& out) {
    return eng::readNumber(text.data(), text.data() + text.size(), out);
}

bool sameValue(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

}  // namespace

TEST(FloatChars, TextIsTheShortestThatReadsBack) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},
        {100.0, "100"},                  // fixed when no longer than scientific
        {1e22, "1e+22"},
        {1e-7, "1e-07"},                 // two exponent digits at least
        {0.001, "0.001"},
        {123456.789, "123456.789"},
        {-0.0, "-0"},
        {9007199254740993.0, "9007199254740992"},  // a whole number is written exactly
        {5e-324, "5e-324"},             // the smallest subnormal
        {2.2250738585072014e-308, "2.2250738585072014e-308"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {0.1 + 0.2, "0.30000000000000004"},
        {inf, "inf"},
        {-inf, "-inf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(eng::shortestText(c.value), c.text);
        EXPECT_EQ(eng::shortestText(c.value), reference(c.value));
        double back = 0;
        ASSERT_TRUE(read(c.text, back));
        EXPECT_TRUE(sameValue(back, c.value)) << back;
    }
    EXPECT_EQ(eng::shortestText(std::nan("")), "nan");
    EXPECT_EQ(eng::shortestText(0.1f), "0.1") << "a float gets a float's digits";
    EXPECT_EQ(eng::shortestText(16777216.f), "16777216");
    EXPECT_EQ(eng::shortestText(3.4028235e38f), "3.4028235e+38");
    EXPECT_EQ(eng::shortestText(1e-45f), "1e-45");
}

// Random bit patterns cover every exponent; random small fractions cover
// the texts plists really hold. Each text must equal the library's shortest
// text and read back to the same bits.
TEST(FloatChars, RandomValuesMatchTheLibraryAndReadBackExactly) {
    std::mt19937_64 rng(20);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (i % 2) d = std::ldexp(double(bits % 100000), -int(bits % 23));
        float f;
        const std::uint32_t fbits = std::uint32_t(bits >> 32);
        std::memcpy(&f, &fbits, sizeof f);

        const std::string text = eng::shortestText(d);
        ASSERT_EQ(text, reference(d)) << i;
        double back = 0;
        ASSERT_TRUE(read(text, back)) << text;
        ASSERT_TRUE(sameValue(back, d)) << text;
        ASSERT_EQ(eng::shortestText(f), reference(f)) << i;
    }
}

TEST(FloatChars, ReaderTakesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},       {"-2", true, -2},        {"1.", true, 1},
        {".5", true, 0.5},        {"1E3", true, 1000},     {"1e+3", true, 1000},
        {"25e-1", true, 2.5},     {"0e999999999", true, 0}, {"-0", true, -0.0},
        {"4.9e-324", true, 5e-324}, {"INF", true, HUGE_VAL}, {"-Infinity", true, -HUGE_VAL},
        {"", false, 0},           {"1.5x", false, 0},      {"abc", false, 0},
        {" 1", false, 0},         {"1 ", false, 0},        {"+1", false, 0},
        {"0x10", false, 0},       {"1e", false, 0},        {"1e+", false, 0},
        {".", false, 0},          {"-", false, 0},         {"--1", false, 0},
        {"1..2", false, 0},       {"1,5", false, 0},       {"infx", false, 0},
        {"1e400", false, 0},      {"-1e400", false, 0},    {"1e-400", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double out = 7;
        EXPECT_EQ(read(c.text, out), c.ok);
        if (c.ok) {
            EXPECT_TRUE(sameValue(out, c.value)) << out;
        } else {
            EXPECT_EQ(out, 7) << "a refused text leaves the value alone";
        }
    }
    double out = 0;
    EXPECT_TRUE(read("nan", out));
    EXPECT_TRUE(std::isnan(out));
}

// Texts built from number pieces, read by both readers: the same verdict and
// the same value for every one.
TEST(FloatChars, RandomTextsReadAsTheLibraryReadsThem) {
    const char* pieces[] = {"0", "1", "5", "9", ".", "e", "E", "-", "+", "inf", "nan", "x", " ",
                            "00000", "e-400", "e400", "e-320", "2.2250738585072011e-308", "9007199254740993"};
    std::mt19937 rng(20);
    for (int i = 0; i < 50000; ++i) {
        std::string text;
        for (int n = int(rng() % 6) + 1; n > 0; --n) text += pieces[rng() % (sizeof pieces / sizeof *pieces)];
        double ours = 7, theirs = 7;
        const bool ok = read(text, ours);
        const std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), theirs);
        const bool theirsOk = r.ec == std::errc() && r.ptr == text.data() + text.size();
        ASSERT_EQ(ok, theirsOk) << '"' << text << '"';
        if (ok) {
            ASSERT_TRUE(sameValue(ours, theirs)) << '"' << text << '"';
        }
    }
}

// A German locale writes and reads "0,5": the plist text must stay "0.5"
// both ways. The locale is compiled into a temporary folder, as the system
// may have none but C installed.
TEST(FloatChars, TextIgnoresTheLocalesDecimalPoint) {
    const std::string dir = testsupport::makeTempDir("locale");
    const std::string command = "localedef -i de_DE -f UTF-8 '" + dir + "de_DE.UTF-8' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot make de_DE.UTF-8 here";
    const char* oldPath = std::getenv("LOCPATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("LOCPATH", dir.c_str(), 1);
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the locale must really use a comma";

    double out = 0;
    const bool readDot = read("0.5", out);
    const double dotValue = out;
    const bool readComma = read("0,5", out);
    const std::string half = eng::shortestText(0.5);
    const std::string small = eng::shortestText(1.25e-7);
    const std::string floatText = eng::shortestText(2.75f);

    std::setlocale(LC_ALL, saved.c_str());
    if (oldPath) setenv("LOCPATH", savedPath.c_str(), 1);
    else unsetenv("LOCPATH");

    EXPECT_TRUE(readDot);
    EXPECT_EQ(dotValue, 0.5);
    EXPECT_FALSE(readComma);
    EXPECT_EQ(half, "0.5");
    EXPECT_EQ(small, "1.25e-07");
    EXPECT_EQ(floatText, "2.75");
}
