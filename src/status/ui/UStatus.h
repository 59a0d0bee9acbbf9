#pragma once
// The status page: live state of the connected panel. This unit holds the
// page's controls, its name tables, the poll timer and the restart every
// panel transfer calls at its end. The poll and the decoders fill the
// controls (btnGetStatusClick is the poll's entry point).
#include <QByteArray>
#include <QLabel>
#include <QList>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;

#include "platform/ui/PageFrame.h"

namespace orvane {

class Link;
class StatusTimer;

// A status lamp with a caption: the decoders choose its image (state).
class TGlyphStatus : public QLabel {
  Q_OBJECT
 public:
  explicit TGlyphStatus(const QString& caption, QWidget* parent = nullptr);
  // -1: no image.
  int imageIndex() const { return m_imageIndex; }
  void setImageIndex(int index);

 private:
  int m_imageIndex = 0;
};

class TfrmStatus : public PageFrame {
  Q_OBJECT
 public:
  explicit TfrmStatus(QWidget* parent = nullptr);
  PagePlacement placement() const override;

  // One-time set-up: captions, peripheral list rows, hints, name tables,
  // control arrays, stored poll interval.
  Q_INVOKABLE void InitFrame() override;
  Q_INVOKABLE void LoadSettings();
  Q_INVOKABLE void SaveSettings();
  // Restarts the poll timer: the next poll one whole interval from now.
  Q_INVOKABLE void RestartStatusTimer();
  Q_INVOKABLE void spnUpdateIntervalChange();
  Q_INVOKABLE void tmrStatusTimer();
  // One status poll. The connect sequence and the timer call it; the poll
  // sequence itself is not part of this page yet, so it does nothing.
  Q_INVOKABLE void btnGetStatusClick(QObject* sender);

  // Connects the page to the link: the link's timer and poll hooks, and the
  // model, power-supply and header signals of its login.
  void setLink(Link* link);
  // The status part of the login's model table (PanelModelRow as int).
  void applyPanelModel(int row) override;
  // A bus power supply answered the login: only its page stays.
  void applyPowerSupplyOnly() override;
  void tabShow() override;
  void applyDisplayFont(const QString& family) override;
  void saveSettings() override { SaveSettings(); }

  StatusTimer& tmrStatus() { return *m_timer; }

  // Control arrays (filled by InitFrame, never changed afterwards).
  QList<TGlyphStatus*> ZoneGlyphs;
  QList<TGlyphStatus*> TamperGlyphs;
  QList<QCheckBox*> BypassOnChecks;
  QList<QCheckBox*> BypassOffChecks;
  QList<TGlyphStatus*> WirelessGlyphs;
  QByteArray WirelessStatus = QByteArray(48, '\0');
  QByteArray WirelessStates = QByteArray(48, '\0');
  qint32 DisconnectReason = 0;
  // Name tables; MonthNames[1..12], DayNames[1..7] (Monday 1), index 0 empty.
  QStringList MonthNames;
  QStringList DayNames;
  QStringList ArmStateNames;    // 0..7
  QStringList ZoneWiringNames;  // 0..6
  bool InfoRead = false;

 private:
  void buildForm();
  template <typename T>
  T* child(const QString& name) const { return findChild<T*>(name); }

  StatusTimer* m_timer;
  QTabWidget* pagStatus = nullptr;
  QSpinBox* spnUpdateInterval = nullptr;
  QTreeWidget* lstPeripherals = nullptr;
  QLabel* lblStatusTop = nullptr;
};

}  // namespace orvane
