// The lines under the connection slots: the loopback ring, and what the
// engine asks of any line a slot holds (opening once, bytes both ways, the
// waits' kick and time-slice release, release when the table is cleared).
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/tempdir.h"
#include "tests/unit/net_harness.h"

namespace {

using namespace nettest;
using gx::Byte;

TEST(NetLines, LoopbackHandsBackBytesInOrderAndNeverOverwritesUnreadOnes) {
  auto loop = gx::NewLoopbackLine();
  std::string why;
  ASSERT_TRUE(loop->Open(why));
  EXPECT_EQ(loop->Get(), -1);
  // One more byte than the ring holds unread: the last ones are dropped.
  for (int i = 0; i < gx::NetBufferSize + 10; ++i) loop->Put(static_cast<Byte>(i % 251));
  std::vector<int> got;
  for (int b; (b = loop->Get()) != -1;) got.push_back(b);
  ASSERT_EQ(got.size(), static_cast<std::size_t>(gx::NetBufferSize - 1));
  for (std::size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], static_cast<int>(i % 251)) << i;
  // Emptied, it takes bytes again across the wrap of its positions.
  for (int i = 0; i < 10; ++i) loop->Put(static_cast<Byte>(200 + i));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(loop->Get(), 200 + i);
  EXPECT_EQ(loop->Get(), -1);
}

// A line that records what the engine does with it.
struct Record {
  std::vector<Byte> sent;
  std::deque<Byte> toReceive;
  int opens = 0, closes = 0, kicks = 0, idles = 0;
};

class RecordingLine final : public gx::NetTransport {
 public:
  RecordingLine(std::shared_ptr<Record> r, std::string failure = "") : r_(std::move(r)), failure_(std::move(failure)) {}
  bool Open(std::string& failure) override {
    ++r_->opens;
    failure = failure_;
    return failure_.empty();
  }
  void Close() override { ++r_->closes; }
  void Put(Byte b) override { r_->sent.push_back(b); }
  int Get() override {
    if (r_->toReceive.empty()) return -1;
    int b = r_->toReceive.front();
    r_->toReceive.pop_front();
    return b;
  }
  void Kick() override { ++r_->kicks; }
  void Idle() override { ++r_->idles; }

 private:
  std::shared_ptr<Record> r_;
  std::string failure_;
};

TEST(NetLines, ASlotOpensItsLineOnceAndSpeaksOnlyThroughIt) {
  gxtest::TempDir dir;
  gxtest::ChangeDir cd(dir.path());
  FakeClock clock(100, 0.001);
  Machine m;
  Start(m, "ALPHA");
  gx::GXFPPlockgamehost("ALPHA");
  auto& slot = gx::Net->Connection[gx::NetWinsock];

  auto failed = std::make_shared<Record>();
  testing::internal::CaptureStdout();
  gx::OpenConnection(gx::NetWinsock, std::make_unique<RecordingLine>(failed, "the bridge is gone"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR!  the bridge is gone\n");
  EXPECT_FALSE(slot.active);

  auto r = std::make_shared<Record>();
  auto spare = std::make_shared<Record>();
  gx::OpenConnection(gx::NetWinsock, std::make_unique<RecordingLine>(r));
  gx::OpenConnection(gx::NetWinsock, std::make_unique<RecordingLine>(spare));  // already open
  ASSERT_TRUE(slot.active);
  EXPECT_EQ(r->opens, 1);
  EXPECT_EQ(spare->opens, 0);

  // The frame packet goes out on the line, then the time-slice release;
  // a key wait kicks the line.
  gx::NetTransmit();
  ASSERT_GE(r->sent.size(), 5u);
  EXPECT_EQ(r->sent[0], E(1));  // the first packet on a fresh connection
  EXPECT_EQ(r->sent[1], E(1));  // from host 1
  EXPECT_EQ(r->sent.back(), 13);
  EXPECT_EQ(r->idles, 1);
  gx::GXFPPkeypressed();
  EXPECT_EQ(r->kicks, 1);

  // A ping received on the line is answered on it.
  for (char ch : SystemLine(1, "BRAVO", "", gx::CmdPing, "x")) r->toReceive.push_back(static_cast<Byte>(ch));
  r->sent.clear();
  Pump(2);
  EXPECT_EQ(gx::GXFPPhosts(), 2);
  std::string answer(r->sent.begin(), r->sent.end());
  EXPECT_NE(answer.find(std::string(1, static_cast<char>(E(0))) + "%ALPHA%BRAVO\"x"), std::string::npos) << answer;

  // Clearing the table releases the open line, and only that one.
  gx::GxnetInitialization();
  EXPECT_EQ(r->closes, 1);
  EXPECT_EQ(failed->closes + spare->closes, 0);
  EXPECT_FALSE(slot.active);
}

}  // namespace
