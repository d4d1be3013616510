// The change-angle box answered with any text: the angle either stays as it
// was or becomes a whole number within -360..360; a refusal shows the message
// and changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/Dialogs.h"
#include "core/Redraw.h"
#include "core/State.h"

namespace {

class ScriptedDialogs : public Dialogs {
 public:
  explicit ScriptedDialogs(std::string answer) : answer_(std::move(answer)) {}
  void MessageBox(const std::string& text) override {
    ++messages;
    last_message = text;
  }
  int QuestionBox(const std::string&, const std::string&) override { return kNo; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override {
    ++inputs;
    return answer_;
  }
  int messages = 0;
  int inputs = 0;
  std::string last_message;

 private:
  std::string answer_;
};

[[noreturn]] void Fail(const char* what, int before, int after) {
  std::fprintf(stderr, "AskNewAngle: %s (angle %d -> %d)\n", what, before, after);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static State s = [] {
    State init;
    InitState(init);
    return init;
  }();
  // The first two bytes choose the angle the box starts from.
  int start = 0;
  if (size >= 2) {
    start = (data[0] | (data[1] << 8)) % 721 - 360;
    data += 2;
    size -= 2;
  }
  s.CurrentAngle = static_cast<int16_t>(start);
  ScriptedDialogs dialogs(std::string(reinterpret_cast<const char*>(data), size));
  AskNewAngle(s, dialogs);
  const int after = s.CurrentAngle;
  if (dialogs.inputs != 1) Fail("the box was not shown exactly once", start, after);
  if (after < -360 || after > 360) Fail("angle out of range", start, after);
  if (dialogs.messages > 1) Fail("more than one message", start, after);
  if (dialogs.messages == 1 && after != start) Fail("refused but changed", start, after);
  if (dialogs.messages == 1 && dialogs.last_message != kOutOfRangeMessage)
    Fail("unexpected message", start, after);
  if (size == 0 && (after != start || dialogs.messages != 0))
    Fail("an empty answer changed something", start, after);
  return 0;
}
