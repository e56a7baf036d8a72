/*
 * Passes each message to the one handler held for the whole process, or writes it and a line break
 * to stderr while none is set.
 */
#include "base/alert.h"

#include <cstdio>
#include <utility>

namespace tesvindo {
namespace {

std::function<void(std::string_view)>& handler() {
  static std::function<void(std::string_view)> current;
  return current;
}

}  // namespace

void alert(std::string_view message) {
  if (handler()) {
    handler()(message);
    return;
  }
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
}

void setAlertHandler(std::function<void(std::string_view)> handler_) {
  handler() = std::move(handler_);
}

}  // namespace tesvindo
