#pragma once
// The status page's bypass tab: per zone a bypass-on and a bypass-off box in
// grids of 16, the colour legend and the send button.
#include <QList>
#include <QWidget>
#include <array>

#include "status/StatusController.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orvane {

class StatusBypassTab : public QWidget {
  Q_OBJECT
 public:
  explicit StatusBypassTab(QWidget* parent = nullptr);
  void loadCaptions();

  // The boxes of zones 1-80 (index zone - 1).
  const QList<QCheckBox*>& onChecks() const { return m_on; }
  const QList<QCheckBox*>& offChecks() const { return m_off; }
  // What the boxes ask (index zone - 1).
  status::BypassRequests requests() const;
  // The boxes start over (the bypass page was sent).
  void clear();

  void showStatus(const status::StatusView& v);
  void showZoneCount(int zones);

 Q_SIGNALS:
  void sendClicked();

 private:
  QGroupBox* grbPanelBypassZones = nullptr;
  QPushButton* btnSendBypass = nullptr;
  QLabel* lblGreen = nullptr;
  QLabel* lblGreenDescription = nullptr;
  QLabel* lblRed = nullptr;
  QLabel* lblRedDescription = nullptr;
  QList<QCheckBox*> m_on;
  QList<QCheckBox*> m_off;
  std::array<QWidget*, 5> m_grids{};
};

}  // namespace orvane
