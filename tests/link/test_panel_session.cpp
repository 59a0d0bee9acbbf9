#include <gtest/gtest.h>

#include "link/MemoryTransport.h"
#include "link/NetworkMedia.h"
#include "link/PanelSession.h"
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
