#pragma once
// A link on an in-memory medium with a manual clock: ten-second waits pass
// at once, and the far end answers through a script.
#include <gtest/gtest.h>

#include "link/Link.h"
#include "link/MemoryTransport.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"

namespace orvane::test {

// Records what the link asks of the main window.
struct RecordingShell : ShellServices {
  QList<std::tuple<QObject*, bool, bool>> locks;
  QStringList statusTexts;
  QList<int> progress;
  void setTransferControlsEnabled(QObject* sender, bool enabled, bool connectEnabled) override {
    locks.append({sender, enabled, connectEnabled});
  }
  void showStatusText(const QString& text) override { statusTexts << text; }
  void setProgress(int percent) override { progress << percent; }
};

inline QByteArray frame(const QByteArray& hexBody) { return FrameText(QByteArray::fromHex(hexBody)); }

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previousShell = setShell(&shellRec);
    auto c = std::make_unique<ManualClock>();
    clock = c.get();
    link.setClock(std::move(c));
    link.setTransport(&medium);
    link.setMedium(Medium::Interface);
    medium.open();
    link.hooks.stopStatusTimer = [this] { timerEvents << "stop"; };
    link.hooks.startStatusTimer = [this] { timerEvents << "start"; };
    link.hooks.restartStatusTimer = [this] { timerEvents << "restart"; };
  }
  void TearDown() override { setShell(m_previousShell); }

  RecordingShell shellRec;
  ScriptedMessages boxes;
  MemoryTransport medium;
  Link link;
  ManualClock* clock = nullptr;
  QStringList timerEvents;

 private:
  ShellServices* m_previousShell = nullptr;
};

}  // namespace orvane::test
