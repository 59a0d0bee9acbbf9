#include <gtest/gtest.h>

#include "link/MemoryTransport.h"
#include "link/NetworkMedia.h"
#include "link/PanelSession.h"
#include "link/SerialTransport.h"
#include "link/TcpClientTransport.h"
#include "support/TestSupport.h"

using namespace orvane;

TEST(MediumRegistry, ASecondMediumOfAKindIsRefusedAndTheFirstStays) {
  MediumRegistry media;
  auto first = std::make_unique<TcpMedium>();
  const LinkMedium* kept = first.get();
  EXPECT_TRUE(media.add(std::move(first)));
  EXPECT_FALSE(media.add(std::make_unique<TcpMedium>()));
  EXPECT_FALSE(media.add(nullptr));
  EXPECT_EQ(media.find(Medium::Tcp), kept);
  EXPECT_EQ(media.find(Medium::Cloud), nullptr);
}

// A medium missing from the session's list (or listed under another's kind)
// could never be chosen from the page or the menu.
TEST(PanelSession, EveryMediumCanBeChosenByItsKind) {
  test::RecordingShell shellRec;
  PanelSession session;
  MemoryTransport line;
  for (const Medium m : {Medium::Modem, Medium::Tcp, Medium::Cloud, Medium::Interface}) {
    SCOPED_TRACE(m.key());
    session.setTransport(&line, m);
    EXPECT_EQ(session.medium(), m);
    EXPECT_EQ(session.transport(), &line);
  }
  session.setTransport(nullptr, Medium::Interface);
}

// The GSM modem's sequences borrow the serial port whatever medium is in
// use, and give the link back as it was.
TEST(PanelSession, TheSerialLineIsLentAndGivenBack) {
  test::RecordingShell shellRec;
  PanelSession session;
  MemoryTransport line;
  session.serial().setHardwareFlowControl(true);
  struct Case {
    const char* name;
    Transport* held;
    Medium medium;
    bool lent;  // the link moves to the serial port meanwhile
  } cases[] = {
      {"a network medium", &session.tcpClient(), Medium::Tcp, true},
      {"the serial interface", &session.serial(), Medium::Interface, false},
      {"a line handed in for the PSTN modem", &line, Medium::Modem, false},
      {"a line handed in for a network medium", &line, Medium::Cloud, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.setTransport(c.held, c.medium);
    {
      const std::unique_ptr<SerialLineUse> use = session.useSerialLine();
      EXPECT_EQ(session.transport(), c.lent ? &session.serial() : c.held);
      EXPECT_FALSE(session.serial().hardwareFlowControl());
      EXPECT_EQ(session.medium(), c.medium);
    }
    EXPECT_EQ(session.transport(), c.held);
    EXPECT_EQ(session.medium(), c.medium);
    EXPECT_TRUE(session.serial().hardwareFlowControl());
  }
  session.setTransport(nullptr, Medium::Interface);
}
