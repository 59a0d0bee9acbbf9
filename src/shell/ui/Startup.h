#pragma once
// The program's run from start to end, in this order: single instance, data
// module, first administrator (empty operator table), login, splash, main
// window, message loop, shutdown.
#include <QString>
#include <functional>

namespace orvane {

class TFFirstAdmin;
class TFLogin;
class TFMain;

// Tests drive the windows through these; each is called once its window is
// up (from the event loop).
struct StartupScript {
  std::function<void(TFFirstAdmin*)> firstAdmin;
  std::function<void(TFLogin*)> login;
  std::function<void(TFMain*)> mainShown;
  // Where the instance lock lives (empty: the user's runtime folder).
  QString lockFolder;
};

// Returns the program's exit code. A second running copy ends at once with 0.
int runProgram(const StartupScript& script = {});

}  // namespace orvane
