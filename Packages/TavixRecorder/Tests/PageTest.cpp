// What needs no browser: addresses, a folder as a site, base 64, typing, the clock, and what is drawn over
// pages.
#include "TavixBase/Failure.h"
#include "TavixCore/Values/SeededRandom.h"
#include "TavixRecorder/Browser/Base64.h"
#include "TavixRecorder/Driver/Typist.h"
#include "TavixRecorder/Film/Overlay.h"
#include "TavixRecorder/Page/FrameTimes.h"
#include "TavixRecorder/Page/Origin.h"
#include "TavixRecorder/Page/SiteFolder.h"
#include "TavixRender/Recording/SyncFrameDetector.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

namespace tavix::recorder {

namespace {

using namespace std::string_literals;

TEST(Origin, IsWhatTheBrowserWouldCompare) {
    const struct {
        const char *url, *origin;
    } cases[] = {
        {"HTTPS://Shop.Example:443/cart?x=1#top", "https://shop.example"},
        {"http://shop.example:80", "http://shop.example"},
        {"http://shop.example:8080/a", "http://shop.example:8080"},
        {"wss://shop.example/live", "https://shop.example"},
        {"https://me:secret@shop.example/", "https://shop.example"},
        {"https://shop.example@evil.example/", "https://evil.example"},
        {"https://evil.example\\@shop.example/", "https://evil.example"},
        {"https://evil.example?@shop.example/", "https://evil.example"},
        {"http://[::1]:3000/", "http://[::1]:3000"},
        {"http://[::1]/", "http://[::1]"},
    };
    for (const auto& c : cases) EXPECT_EQ(originOf(c.url), c.origin) << c.url;
    for (const char* url :
        {"file:///etc/passwd", "shop.example", "http://", "http:///x", "ftp://shop.example",
            "javascript:alert(1)", "http://a b/", "http://a,EXCLUDE b/", "http://a:8x/"})
        EXPECT_FALSE(originOf(url)) << url;
    EXPECT_EQ(hostOf("http://[::1]:3000"), "[::1]");
    EXPECT_EQ(hostOf("https://shop.example:8443"), "shop.example");
}

TEST(AllowedOrigins, LetNothingElseOut) {
    const AllowedOrigins origins("https://shop.example", {"https://fonts.example"});
    for (const char* url : {"https://shop.example/a", "wss://shop.example", "https://fonts.example/x",
             "data:text/plain,hi", "blob:https://shop.example/1", "about:blank"})
        EXPECT_TRUE(origins.allows(url)) << url;
    for (const char* url :
        {"http://shop.example/", "https://shop.example:8443/", "https://shop.example.evil/",
            "https://evil.example/?https://shop.example", "file:///etc/passwd", "chrome://version"})
        EXPECT_FALSE(origins.allows(url)) << url;
}

class SiteFolderTest : public ::testing::Test {
protected:
    SiteFolderTest() {
        std::filesystem::create_directories(folder_ / "site/sub dir");
        write("site/index.html", "<p>home");
        write("site/sub dir/a+b.js", "0123456789");
        write("secret.txt", "secret");
        std::filesystem::create_symlink(folder_ / "secret.txt", folder_ / "site/link.txt");
    }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder_ / name) << text; }
    SiteAnswer answer(const std::string& path, const std::string& range = "") {
        return SiteFolder(folder_ / "site").answer(std::string(SiteFolder::origin) + path, range);
    }
    testsupport::TemporaryFolder folder_;
};

TEST_F(SiteFolderTest, AnswersWithWhatLiesInIt) {
    EXPECT_EQ(answer("/").body, "<p>home");
    EXPECT_EQ(answer("/").contentType, "text/html; charset=utf-8");
    EXPECT_EQ(answer("/index.html?x#y").body, "<p>home");
    EXPECT_EQ(answer("/sub%20dir/a+b.js").body, "0123456789");
    EXPECT_EQ(answer("/sub%20dir/a+b.js").contentType, "text/javascript; charset=utf-8");
}

TEST_F(SiteFolderTest, NothingOutsideIsReached) {
    for (const char* path : {"/../secret.txt", "/%2e%2e/secret.txt", "/sub%20dir/../../secret.txt",
             "/link.txt", "/none", "/sub%20dir", "/%00", "//etc/passwd", "/index.html/x"})
        EXPECT_EQ(answer(path).status, 404) << path;
    EXPECT_EQ(SiteFolder(folder_ / "site").answer("http://app.localhost.evil/", "").status, 404);
}

TEST_F(SiteFolderTest, AFilmIsReadInParts) {
    const struct {
        const char *range, *body, *told;
        int status;
    } cases[] = {
        {"bytes=2-4", "234", "bytes 2-4/10", 206},
        {"bytes=7-", "789", "bytes 7-9/10", 206},
        {"bytes=8-99", "89", "bytes 8-9/10", 206},
        {"bytes=12-", "0123456789", "", 200},
        {"bytes=1-2,4-5", "0123456789", "", 200},
        {"rows=1-2", "0123456789", "", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        const SiteAnswer got = answer("/sub%20dir/a+b.js", c.range);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.body, c.body);
        EXPECT_EQ(got.contentRange, c.told);
    }
}

TEST_F(SiteFolderTest, APageIsNeeded) {
    EXPECT_EQ(SiteFolder(folder_ / "site/index.html").startUrl(), "http://app.localhost/index.html");
    EXPECT_THROW(SiteFolder(folder_ / "site/sub dir"), Failure);
    EXPECT_THROW(SiteFolder(folder_ / "nowhere"), Failure);
}

TEST(Base64, IsThatOfTheStandard) {
    // RFC 4648, section 10.
    const struct {
        const char *plain, *text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) EXPECT_EQ(base64(c.plain), c.text);
    SeededRandom random(4);
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        for (auto count = random.next() % 50; count > 0; --count) bytes += static_cast<char>(random.next());
        const auto back = fromBase64(base64(bytes));
        ASSERT_TRUE(std::ranges::equal(back, std::as_bytes(std::span(bytes))));
    }
    for (const char* text : {"Zg=", "Zg", "Z===", "Zm9v\n", "Z g="})
        EXPECT_THROW(fromBase64(text), Failure) << text;
}

TEST(FrameTimes, AddUpWithoutADrift) {
    for (const int fps : {24, 30, 60, 90, 120}) {
        const FrameTimes times(fps);
        double sum = 0;
        for (std::int64_t frame = 1; frame <= fps * 600; ++frame) sum += times.millisecondsBefore(frame);
        EXPECT_NEAR(sum, 600'000, 0.1) << fps;
        for (std::int64_t frame = 0; frame < 1000; ++frame)
            ASSERT_EQ(times.framesIn(times.secAt(frame)), frame) << fps;
    }
}

TEST(Typist, TypesEveryCharacterAtAPaceThatSuitsTheReader) {
    const std::string text = "Café 👨‍👩‍👧 at nine";
    const auto strokes = Typist("seed").strokes(text, std::nullopt);
    std::string typed;
    for (const auto& stroke : strokes) {
        typed += stroke.character;
        EXPECT_GT(stroke.thenSec, 0.03);
        EXPECT_LT(stroke.thenSec, 0.2);
    }
    EXPECT_EQ(typed, text);
    EXPECT_EQ(strokes.size(), 14u);   // the family is one character
    double sum = 0;
    for (const auto& stroke : Typist("seed").strokes(text, 3.0)) sum += stroke.thenSec;
    EXPECT_NEAR(sum, 3, 1e-9);
}

class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() : page_({400, 800}) {
        for (int row = 0; row < 800; ++row) std::fill_n(page_.view().row(row), 400 * 4, std::uint8_t{128});
    }
    int level(int x, int y) const { return page_.view().row(y)[x * 4 + 1]; }
    // How many pixels differ from the page, and where the rightmost does.
    std::pair<int, int> touched() const {
        int count = 0, right = -1;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 400; ++x)
                if (level(x, y) != 128) ++count, right = std::max(right, x);
        return {count, right};
    }
    imaging::Bitmap page_;
};

TEST_F(OverlayTest, AFingerLiesWhereItTouches) {
    draw({.ring = TouchRing{200, 300, 0.5, std::nullopt}}, 2, page_.view());
    EXPECT_GT(level(200 + 40, 300), 200) << "its rim is light";
    EXPECT_EQ(level(200 + 40, 300), level(200 - 41, 300)) << "and round";
    EXPECT_EQ(level(200 + 40, 300), level(200, 300 + 40));
    EXPECT_LT(level(200 + 46, 300), 128) << "with a shadow around it";
    EXPECT_EQ(touched().second, std::clamp(touched().second, 240, 262));
}

TEST_F(OverlayTest, NothingIsLeftOfAFingerThatHasGone) {
    draw({.ring = TouchRing{200, 300, 2, TouchRing::fadeSec}}, 2, page_.view());
    EXPECT_EQ(touched().first, 0);
    draw({.ring = TouchRing{-500, 9000, 1, std::nullopt}}, 2, page_.view());
    EXPECT_EQ(touched().first, 0);
}

TEST_F(OverlayTest, APointersTipIsWhereItPoints) {
    draw({.pointer = Pointer{100, 100, false}}, 3, page_.view());
    EXPECT_LT(level(100 + 6, 100 + 18), 60) << "dark within";
    EXPECT_EQ(level(94, 100), 128) << "nothing left of it";
    EXPECT_EQ(level(100, 92), 128) << "nothing above it";
    EXPECT_GT(level(101, 130), 200) << "light at its edge";
}

TEST_F(OverlayTest, MarksAreThoseThatTheDetectorFinds) {
    draw({.isMarked = true}, 1, page_.view());
    EXPECT_TRUE(SyncFrameDetector::isMarkBlipFrame(page_.view()));
    EXPECT_FALSE(SyncFrameDetector::isSyncFrame(page_.view()));
    EXPECT_EQ(level(24, 799), 128) << "no larger than it must be";
    draw({.isFlash = true}, 1, page_.view());
    EXPECT_TRUE(SyncFrameDetector::isSyncFrame(page_.view()));
}

}   // namespace

}   // namespace tavix::recorder
