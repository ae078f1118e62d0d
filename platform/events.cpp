#include "platform/events.h"

#include <vector>

#include "platform/exitchain.h"

namespace platform {
namespace {
struct Hook {
  int handle;
  std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
  static std::vector<Hook> hooks;
  return hooks;
}
int g_next = 1;
}  // namespace

void PumpEvents() {
  PollHaltRequest();
  auto hooks = Hooks();  // a hook may remove itself
  for (auto& h : hooks) h.fn();
}

int AddPumpHook(std::function<void()> hook) {
  int h = g_next++;
  Hooks().push_back(Hook{h, std::move(hook)});
  return h;
}

void RemovePumpHook(int handle) {
  auto& hooks = Hooks();
  for (auto it = hooks.begin(); it != hooks.end(); ++it)
    if (it->handle == handle) {
      hooks.erase(it);
      return;
    }
}

}  // namespace platform
