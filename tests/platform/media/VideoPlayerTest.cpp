/*
 * Steps a VideoPlayer by hand through Advance and counts the end callbacks, covering a single run,
 * looping, pausing and a handler that destroys the player.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/media/VideoPlayer.h"

using platform::media::VideoPlayer;

TEST(VideoPlayer, ReportsTheEndOnceWhenTheClockPassesTheLength) {
  VideoPlayer player;
  int ends = 0;
  player.SetClipLength(3.0);
  player.SetLoopPointReached([&] { ++ends; });
  player.Advance(1.0);
  EXPECT_EQ(player.Time(), 0.0);  // not playing yet
  player.Play();
  player.Advance(1.5);
  player.Advance(1.0);
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(player.IsPlaying());
  // 1.5 + 1.0 + 0.5 reaches the length exactly, which already counts as the end.
  player.Advance(0.5);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.Time(), 3.0);
  player.Advance(5.0);
  EXPECT_EQ(ends, 1);
  player.Play();  // from the start again
  EXPECT_EQ(player.Time(), 0.0);
}

TEST(VideoPlayer, LoopingKeepsPlayingAndReportsEachLoop) {
  VideoPlayer player;
  int ends = 0;
  player.SetClipLength(2.0);
  player.SetLooping(true);
  player.SetLoopPointReached([&] { ++ends; });
  player.Play();
  player.Advance(2.5);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(player.IsPlaying());
  // The excess carries over: 2.5 seconds into a 2 second clip leaves 0.5, not 0.
  EXPECT_NEAR(player.Time(), 0.5, 1e-12);
  player.Pause();
  player.Advance(10);
  EXPECT_EQ(ends, 1);
}

TEST(VideoPlayer, HandlerMayDestroyThePlayer) {
  auto player = std::make_unique<VideoPlayer>();
  player->SetClipLength(1.0);
  // The handler runs inside Advance, so Advance must not touch the player's members after calling
  // it.
  player->SetLoopPointReached([&] { player.reset(); });
  player->Play();
  player->Advance(2.0);
  EXPECT_EQ(player, nullptr);
}
