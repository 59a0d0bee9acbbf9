#pragma once
// A link on an in-memory medium with a manual clock: ten-second waits pass
// at once, and the far end answers through a script.
#include <gtest/gtest.h>

#include "link/Link.h"
#include "link/MemoryTransport.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "support/TestSupport.h"
#include "support/TestMedia.h"

namespace orvane::test {

inline QByteArray frame(const QByteArray& hexBody) { return FrameText(QByteArray::fromHex(hexBody)); }

class LinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = std::make_unique<ManualClock>();
    clock = c.get();
    link.setClock(std::move(c));
    link.setTransport(&medium);
    link.setMedium(test::mediumOf(Medium::Interface));
    medium.open();
    QObject::connect(&link, &Link::pollTimerStop, [this] { timerEvents << "stop"; });
    QObject::connect(&link, &Link::pollTimerStart, [this] { timerEvents << "start"; });
    QObject::connect(&link, &Link::pollTimerRestart, [this] { timerEvents << "restart"; });
  }

  RecordingShell shellRec;
  ScriptedMessages boxes;
  MemoryTransport medium;
  Link link;
  ManualClock* clock = nullptr;
  QStringList timerEvents;

 private:
};

}  // namespace orvane::test
