#pragma once
// A page frame on the settings-page fixture, in a window beside the service
// page whose switch shows or masks the codes (masked when each test starts
// and again when it ends). Tests that use it link orvane_panelsim.
#include <QWidget>
#include <memory>

#include "pages/ShowCodes.h"
#include "pages/ui/UTalvo.h"
#include "support/PageFixture.h"

namespace orvane::test {

template <class Frame>
class FramePageTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    beforeFrame();
    setCodesShown(false);
    window = std::make_unique<QWidget>();
    page = new Frame(window.get());
    applyPageRules(page);  // as the main window registers it
    talvo = new TfrmTalvo(window.get());
    page->InitFrame();
  }
  void TearDown() override {
    window.reset();
    setCodesShown(false);
    PageTest::TearDown();
  }
  // Runs before the frame is made (stored settings it reads when made).
  virtual void beforeFrame() {}

  std::unique_ptr<QWidget> window;
  Frame* page = nullptr;
  TfrmTalvo* talvo = nullptr;
};

}  // namespace orvane::test
