#pragma once
// The system-information page: the panel's type and firmware, its keypads,
// the communicator module's network settings and the cloud state, as the
// status poll reads them once per connection (the cloud on every poll).
// The status page's controller, which the session hands on, reports them;
// the texts keep their last values when the link goes down.
#include <QLabel>
#include <QPointer>

#include "platform/ui/PageFrame.h"
#include "status/StatusDecode.h"

class QTreeWidget;
class QVBoxLayout;

namespace orvane {

namespace status {
class StatusController;
}

class TfrmSystemInfo : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmSystemInfo(QWidget* parent = nullptr);
  PagePlacement placement() const override;

  // Captions; every value label starts empty. Listens to the status
  // reports the session offers.
  void InitFrame() override;
  void setSession(PanelSession* session) override { m_session = session; }
  // Shows what this controller's poll reads.
  void listenTo(status::StatusController* controller);

  void showSystemInfo(const status::SystemInfoView& v);
  void showCommunicator(const status::CommunicatorView& v);
  void showCloud(const status::CloudView& v);

 private:
  QLabel* addLabel(const char* name, const QString& caption, bool isCaption);
  void addHeading(const char* name, const QString& caption);
  QLabel* addRow(const char* captionName, const QString& caption, const char* valueName);

  // A heading or caption label and the text InitFrame gives it.
  struct Caption {
    QLabel* label;
    const QString* text;
  };
  // A value label beside its caption.
  struct Row {
    QLabel* caption;
    QLabel* value;
  };

  PanelSession* m_session = nullptr;
  QPointer<status::StatusController> m_listening;
  QVBoxLayout* m_layout = nullptr;
  QList<Caption> m_captions;
  QList<Row> m_rows;
  QLabel* lblInfoTop = nullptr;
  QLabel* lblPanelType2 = nullptr;
  QLabel* lblPanelFirmware2 = nullptr;
  QTreeWidget* LMDListBox1 = nullptr;
  QLabel* lblQavixType2 = nullptr;
  QLabel* lblQavixFirmware2 = nullptr;
  QLabel* lblQavixIP2 = nullptr;
  QLabel* lblQavixMask2 = nullptr;
  QLabel* lblQavixGateway2 = nullptr;
  QLabel* lblExternalIP2 = nullptr;
  QLabel* lblCloudActivated2 = nullptr;
  QLabel* lblCloudID2 = nullptr;
};

}  // namespace orvane
