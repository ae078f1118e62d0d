#include "platform/events.h"

#include <vector>

#include "platform/exitchain.h"
#include "platform/input_internal.h"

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
  detail::InputPump();
  auto hooks = Hooks();  // a hook may remove itself
  for (auto& h : hooks) h.fn();
  // A halt asked for by an event of this pump (the window closed, a key
  // handler) is carried out before the caller goes on.
  PollHaltRequest();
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
