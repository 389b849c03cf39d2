/*
 * Feeds text to SseParser in chosen pieces and checks the events that come out, then checks how
 * ReadPushEvent turns the JSON of one event into a message. Parse builds a new parser for each
 * call, so no half-read line or last id carries over between cases. Its callbacks collect events
 * and count oversized ones in a Parsed, which the tests compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/push/PushMessage.h"
#include "platform/push/SseParser.h"

namespace platform::push {
namespace {

struct Parsed {
  std::vector<SseEvent> events;
  int oversized = 0;
};

Parsed Parse(const std::vector<std::string>& pieces, size_t max = 1024) {
  Parsed out;
  SseParser parser(max);
  parser.onEvent = [&](const SseEvent& e) { out.events.push_back(e); };
  parser.onOversized = [&] { ++out.oversized; };
  for (const auto& p : pieces) parser.Feed(p);
  return out;
}

TEST(SseParserTest, EventsAreReadWhateverTheyAreCutIntoAndWhateverLineEndsTheyUse) {
  // Covers LF and CRLF line ends and a comment line starting with a colon, which must not produce
  // an event.
  const std::string stream = "id: 1\nevent: message\ndata: {\"a\":1}\n\n: keep-alive\n\nid: 2\r\ndata: x\r\ndata: y\r\n\r\n";
  // Tries each split into two non-empty pieces, including the one between \r and \n and those
  // inside a blank line that ends an event.
  for (size_t cut = 1; cut < stream.size(); ++cut) {
    Parsed p = Parse({stream.substr(0, cut), stream.substr(cut)});
    ASSERT_EQ(p.events.size(), 2u) << "cut at " << cut;
    EXPECT_EQ(p.events[0].id, "1");
    EXPECT_EQ(p.events[0].data, "{\"a\":1}");
    // Two data lines of one event are joined with a newline.
    EXPECT_EQ(p.events[1].data, "x\ny");
    // The second event names no type, so it gets the default "message".
    EXPECT_EQ(p.events[1].event, "message");
  }
}

TEST(SseParserTest, AnOversizedEventIsSkippedWholeAndTheNextOneStillArrives) {
  const std::string big(1024 * 1024, 'z');
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
  };
  // In the third case no single line passes the limit of 2048, but the data does: 2000 + 4 + 300
  // characters. The limit therefore has to count the event as a whole.
  for (const Case& c : {Case{"one long line", {"data: " + big + "\n\n", "data: next\n\n"}},
                        Case{"a line that never ends", {"data: " + big, big, "\n\ndata: next\n\n"}},
                        Case{"many lines", {std::string(2000, 'x').insert(0, "data: ").append("\n") + "data: more\n" +
                                                std::string(300, 'y').insert(0, "data: ") + "\n\n",
                                            "data: next\n\n"}}}) {
    Parsed p = Parse(c.pieces, 2048);
    ASSERT_EQ(p.events.size(), 1u) << c.name;
    EXPECT_EQ(p.events[0].data, "next") << c.name;
    // Reported once per event, even when the event is spread over three pieces.
    EXPECT_EQ(p.oversized, 1) << c.name;
  }
}

TEST(SseParserTest, GarbageWithoutFieldsGivesNoEvent) {
  // The blank lines end events that have collected no data, and such events are not reported.
  Parsed p = Parse({"\x01\x02garbage\nmore garbage\n\n\n\n<html>\n\n"});
  EXPECT_TRUE(p.events.empty());
}

TEST(SseParserTest, TheLastEventIdIsKeptForTheReconnect) {
  SseParser parser(1024);
  parser.Feed("id: 7\ndata: a\n\nid: 8\ndata: b\n\n");
  EXPECT_EQ(parser.lastEventId(), "8");
}

TEST(PushMessageTest, DataPairsThatAreNoTextsAreLeftOut) {
  auto m = ReadPushEvent(
      R"({"message_id":"m1","data":{"type":"new_message","chat_id":5,"flag":true,"message":"oi"},"opened":true,
          "notification":{"title":"T","body":"B"}})");
  ASSERT_TRUE(m);
  // Numbers and booleans are dropped one by one, while the text pairs beside them are kept.
  EXPECT_EQ(m->data.count("chat_id"), 0u);
  EXPECT_EQ(m->data.count("flag"), 0u);
  EXPECT_EQ(m->data.at("type"), "new_message");
  EXPECT_TRUE(m->tapped);
  EXPECT_TRUE(m->hasNotification);
  EXPECT_EQ(m->title, "T");
  // Not JSON, an array at the top, and data that is a text or an array: here the whole event is
  // refused, not just a pair.
  for (const char* bad : {"garbage", "[1,2]", R"({"data":"text"})", R"({"data":[1]})"})
    EXPECT_FALSE(ReadPushEvent(bad)) << bad;
}

}  // namespace
}  // namespace platform::push
