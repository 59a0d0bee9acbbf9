#pragma once
#include <QWidget>

namespace orvane {

// The wireless page. It carries, for now, what the main window uses of it:
// its transfer buttons, its data group boxes, the slot count and the
// clearing of the deletion marks at program end.
class TfrmWireless : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmWireless(QWidget* parent = nullptr);
  // One-time set-up: captions, option-name tables, work arrays.
  void InitFrame();
  // Enables the jamming and loss intervals by their actions.
  void FrameEnter(QObject* sender);
  // Clears the deletion mark of every wireless peripheral of the current
  // customer. False when the database refused (no message: it runs at
  // program end).
  bool mnuDeselectAllClick(QObject* sender);
  // The largest number of wireless slots.
  static int MaxPeripherals() { return 48; }

  // The panel login's model (0 = 80 zones, 1 = 64, 2 = 32, 3 = the older
  // panel without a model byte): the three models handle every slot; the
  // older panel leaves the count as it was.
  void applyPanelModel(int modelRow);

  // The number of slots the page handles (set again by the panel login).
  int FPeripheralCount = 48;
};

}  // namespace orvane
