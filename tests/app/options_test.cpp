/*
 * Feeds argument lists to app::parseOptions and checks the options or the error text that come
 * back. Good lines must yield the given values and leave unnamed options at their defaults; bad
 * ones must yield nothing and a message that names the culprit. The tests go through a small
 * helper that makes the error text optional, and several also look for the option in the usage
 * text, so parser, messages and help have to change together.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace {

// The parser always needs a string for its error; callers that pass no errorOut drop the text. The
// result is empty when parsing failed.
std::optional<app::Options> parse(std::vector<std::string> args, std::string* errorOut = nullptr) {
  std::string error;
  auto o = app::parseOptions(args, error);
  if (errorOut) *errorOut = error;
  return o;
}

TEST(PlayerOptions, ReadsEveryOption) {
  auto o = parse({"--headless", "--scene", "Scenes/menu", "--frames", "12", "--data-dir", "d",
                  "--lang", "zh_TW", "--seed", "99"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->scene, "Scenes/menu");
  EXPECT_EQ(o->frames, 12);
  EXPECT_EQ(o->dataDir, std::filesystem::path("d"));
  EXPECT_EQ(o->language, "zh_TW");
  EXPECT_EQ(o->seed, 99u);
}

TEST(PlayerOptions, ReadsTheGameFilesAndStreamingAssetsFolders) {
  auto o = parse({"--streaming-assets", "pkg/streaming", "--assets", "games/pp"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->streamingAssets, std::filesystem::path("pkg/streaming"));
  EXPECT_EQ(o->assets, std::filesystem::path("games/pp"));
  // An option that needs a value fails the whole parse when it comes last.
  EXPECT_FALSE(parse({"--streaming-assets"}));
  EXPECT_FALSE(parse({"--assets"}));
  // An empty argument list is valid, so the result can be dereferenced at once to look at a
  // default.
  EXPECT_FALSE(parse({})->assets);
}

TEST(PlayerOptions, VerboseIsOffUnlessAskedFor) {
  EXPECT_FALSE(parse({})->verbose);
  EXPECT_TRUE(parse({"--verbose"})->verbose);
}

TEST(PlayerOptions, ReadsAutoplay) {
  // --level and --mode are accepted here because --autoplay is on the same line; the next test
  // shows --mode refused without it.
  auto o = parse({"--headless", "--autoplay", "500", "--accuracy", "0.75", "--level", "3", "--mode",
                  "6", "--seed", "1"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->autoplay, 500);
  EXPECT_DOUBLE_EQ(o->accuracy, 0.75);
  EXPECT_EQ(o->level, 3);
  EXPECT_EQ(o->mode, 6);
}

TEST(PlayerOptions, BadArgumentsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    // A piece of the message that must appear, not the whole of it. For a bad value it is the
    // value in quotes, such as "ten", so that the user sees which word was wrong.
    std::string mentions;
  };
  // The cases cover values of the wrong kind, missing and empty values, an unknown option, values
  // just out of range (mode 7 where 0 to 6 are allowed) and options that clash or need another
  // one.
  for (const auto& c :
       std::vector<Case>{{{"--frames", "ten"}, "\"ten\""},
                         {{"--frames"}, "--frames needs"},
                         {{"--seed", "-1"}, "\"-1\""},
                         {{"--fly"}, "\"--fly\""},
                         {{"--headless", "--screenshot", "a.png"}, "--headless"},
                         {{"--autoplay", "2", "--mode", "7"}, "0 to 6"},
                         {{"--autoplay", "2", "--accuracy", "1.5"}, "\"1.5\""},
                         {{"--mode", "2"}, "go with --autoplay"},
                         {{"--data-dir", ""}, "--data-dir needs a folder"},
                         {{"--streaming-assets", ""}, "--streaming-assets needs a folder"}}) {
    std::string error;
    EXPECT_FALSE(parse(c.args, &error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(PlayerOptions, HelpListsEveryOption) {
  std::string text = app::usage();
  for (const char* option :
       {"--scene", "--headless", "--frames", "--screenshot", "--data-dir", "--lang", "--seed",
        "--autoplay", "--accuracy", "--level", "--mode", "--help"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

TEST(PlayerOptions, ReadsTheTestTools) {
  // --press may be repeated and keeps its order. Without an @ there is no frame; otherwise the
  // text is split at the last @, so "a@b@7" is the name "a@b" at frame 7.
  auto o = parse({"--headless", "--press", "Start", "--press", "Canvas/Sy/Back@40", "--press",
                  "a@b@7", "--dump-screen", "out.json", "--fps"});
  ASSERT_TRUE(o);
  ASSERT_EQ(o->presses.size(), 3u);
  EXPECT_EQ(o->presses[0].name, "Start");
  EXPECT_FALSE(o->presses[0].frame);
  EXPECT_EQ(o->presses[1].name, "Canvas/Sy/Back");
  EXPECT_EQ(o->presses[1].frame, 40);
  EXPECT_EQ(o->presses[2].name, "a@b") << "the frame follows the last @";
  EXPECT_EQ(o->presses[2].frame, 7);
  EXPECT_EQ(o->dumpScreen, std::filesystem::path("out.json"));
  EXPECT_TRUE(o->fps);
}

TEST(PlayerOptions, ReadsTheSoundRecording) {
  auto o = parse({"--headless", "--audio-out", "run.wav"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->audioOut, std::filesystem::path("run.wav"));
  EXPECT_FALSE(parse({})->audioOut);
  std::string error;
  // Calls the parser directly and compares the full message, where the tables elsewhere look for a
  // part of it.
  EXPECT_FALSE(app::parseOptions({"--audio-out"}, error));
  EXPECT_EQ(error, "--audio-out needs a file name");
  EXPECT_NE(app::usage().find("--audio-out FILE"), std::string::npos);
}

TEST(PlayerOptions, BadTestToolArgumentsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  // Once a name contains an @, whatever follows the last one has to be a frame number: nothing,
  // "-2" and "soon" are all refused and not taken as part of the name. A frame without a name,
  // "@3", is refused too.
  for (const auto& c : std::vector<Case>{{{"--press"}, "--press needs"},
                                         {{"--press", "Start@"}, "\"Start@\""},
                                         {{"--press", "Start@-2"}, "\"Start@-2\""},
                                         {{"--press", "Start@soon"}, "\"Start@soon\""},
                                         {{"--press", "@3"}, "\"@3\""},
                                         {{"--press", ""}, "--press needs the name"},
                                         {{"--dump-screen"}, "--dump-screen needs"},
                                         {{"--dump-screen", ""}, "--dump-screen needs"}}) {
    std::string error;
    EXPECT_FALSE(parse(c.args, &error));
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
  std::string text = app::usage();
  for (const char* option : {"--press NAME[@FRAME]", "--dump-screen FILE", "--fps"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
}

TEST(PlayerOptions, ReadsFrameStats) {
  auto o = parse({"--headless", "--frame-stats", "stats.json"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->frameStats, std::filesystem::path("stats.json"));
  // A missing value and an empty one must give the same message.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--frame-stats"}, {"--frame-stats", ""}}) {
    std::string error;
    EXPECT_FALSE(parse(args, &error));
    EXPECT_NE(error.find("--frame-stats needs"), std::string::npos) << error;
  }
  EXPECT_NE(app::usage().find("--frame-stats FILE"), std::string::npos);
}

// The asset cache's budget in megabytes; anything but a whole number of them is named.
TEST(PlayerOptions, ReadsTheAssetCacheBudget) {
  auto o = parse({"--headless", "--asset-cache", "8"});
  ASSERT_TRUE(o);
  // The option is in megabytes and the field in bytes: 8 << 20 is 8388608. The shift is done in
  // size_t, the width of a byte count.
  EXPECT_EQ(o->assetCacheBytes, std::size_t{8} << 20);
  EXPECT_FALSE(parse({})->assetCacheBytes) << "the store's default";
  // A fraction is refused, not rounded. The last case is a whole number but far too large: about
  // 10^14 bytes.
  for (const auto& args : std::vector<std::vector<std::string>>{{"--asset-cache"},
                                                                {"--asset-cache", "-1"},
                                                                {"--asset-cache", "lots"},
                                                                {"--asset-cache", "2.5"},
                                                                {"--asset-cache", "99999999"}}) {
    std::string error;
    EXPECT_FALSE(parse(args, &error));
    EXPECT_NE(error.find("--asset-cache needs"), std::string::npos) << error;
  }
  EXPECT_NE(app::usage().find("--asset-cache MB"), std::string::npos);
}

TEST(PlayerOptions, ReadsTheWorkersMode) {
  // Leaving the option out and asking for "threaded" must give the same result; any other word
  // than the two is refused with a message that lists both.
  EXPECT_FALSE(parse({})->inlineWorkers) << "threaded unless asked";
  EXPECT_TRUE(parse({"--workers", "inline"})->inlineWorkers);
  EXPECT_FALSE(parse({"--workers", "threaded"})->inlineWorkers);
  std::string error;
  EXPECT_FALSE(parse({"--workers", "none"}, &error));
  EXPECT_NE(error.find("--workers needs \"threaded\" or \"inline\""), std::string::npos) << error;
  EXPECT_NE(app::usage().find("--workers MODE"), std::string::npos);
}

}  // namespace
