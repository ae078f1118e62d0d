/*
 * Runs small programs through RunProgram and checks the code it returns after Halt, after a Halt
 * inside an exit procedure and after a polled halt request. The chain is shared state, so each
 * test resets it before adding its own procedures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exitchain.h"

namespace {

TEST(ExitChain, RunsNewestFirstAndEndsWithLowByteOfCode) {
  platform::ResetExitChain();
  std::vector<std::string> order;
  int seen = -1;
  int code = platform::RunProgram([&] {
    platform::AddExitProc([&] { order.push_back("first"); });
    platform::AddExitProc([&] {
      order.push_back("second");
      seen = platform::ExitCode();
    });
    platform::Halt(1005);
  });
  EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(seen, 1005);
  // 1005 is 3 * 256 + 237, so the caller gets 237, while the exit procedure above still saw the
  // full 1005.
  EXPECT_EQ(code, 1005 & 0xFF);
}

TEST(ExitChain, HaltInsideAnExitProcedureChangesCodeAndChainGoesOn) {
  platform::ResetExitChain();
  bool ranOlder = false;
  int code = platform::RunProgram([&] {
    platform::AddExitProc([&] { ranOlder = true; });
    platform::AddExitProc([] { platform::Halt(7); });
  });
  EXPECT_TRUE(ranOlder);
  EXPECT_EQ(code, 7);
}

TEST(ExitChain, RequestFromCallbackIsCarriedOutByThePump) {
  platform::ResetExitChain();
  int code = platform::RunProgram([&] {
    platform::RequestHalt(0);
    platform::RequestHalt(3);  // the first request stands
    EXPECT_TRUE(platform::HaltRequested());
    platform::PollHaltRequest();
    ADD_FAILURE() << "the pump did not halt";
  });
  EXPECT_EQ(code, 0);
}

}  // namespace
