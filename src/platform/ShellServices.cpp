#include "platform/ShellServices.h"

namespace orvane {

namespace {
ShellServices& quiet() {
  static ShellServices s;
  return s;
}
ShellServices* g_shell = nullptr;
}  // namespace

ShellServices& shell() { return g_shell ? *g_shell : quiet(); }

ShellServices* setShell(ShellServices* services) {
  ShellServices* old = g_shell;
  g_shell = services;
  return old;
}

}  // namespace orvane
