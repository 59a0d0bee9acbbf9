#pragma once
// The modem settings dialog: the PSTN modem's settings that are not on the
// communication page. Named templates with their own initialisation commands
// and S-register values (table Modem), the choice between the built-in and a
// template's initialisation, the rings before the panel's call-back is
// answered, and the dial settings (section "Modem Settings").
//
// Template edits are kept until New, Save, Delete or OK commit them; closing
// the dialog otherwise asks whether to keep what changed. Switching to
// another window changes nothing.
#include <QDialog>
#include <QList>

#include "link/ModemSettings.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orvane {

class TFInputName;

class TFModemSettings : public QDialog {
  Q_OBJECT
 public:
  explicit TFModemSettings(QWidget* parent = nullptr);

  void LoadCaptions();
  // Reads the settings file and the templates into the controls.
  void FormActivate();
  // Stores the controls (keep) or drops what changed since the last commit.
  void FormDeactivate(bool keep);
  void LoadSettings();
  void SaveSettings();
  // The controls as settings (the current template as record number).
  ModemDialogSettings currentSettings() const;
  // Something differs from the settings file or the stored templates.
  bool hasChanges() const;

  void rdbDefaultInitializationClick();
  void btnNewModemClick();
  void btnDeleteModemClick();
  void btnSaveModemClick();
  // The selected template (MODEM_ID), -1 for none.
  qint64 currentTemplate() const;

  QGroupBox* grbBypassAnswerMachine = nullptr;
  QLabel* lblFirstCallWaitTime = nullptr;
  QSpinBox* spnFirstCallWaitTime = nullptr;
  QLabel* lblSecondCallWaitTime = nullptr;
  QSpinBox* spnSecondCallWaitTime = nullptr;
  QGroupBox* grbDialSettings = nullptr;
  QLabel* lblHangUpTimeout = nullptr;
  QSpinBox* spnHangUpTimeout = nullptr;
  QRadioButton* rdbToneMode = nullptr;
  QRadioButton* rdbPulseMode = nullptr;
  QGroupBox* grbCallBackSettings = nullptr;
  QLabel* lblCallBackAnswerDials = nullptr;
  QSpinBox* spnCallBackAnswerDials = nullptr;
  QGroupBox* grbModemTemplates = nullptr;
  QListWidget* grdModemTemplates = nullptr;
  QPushButton* btnNewModem = nullptr;
  QPushButton* btnDeleteModem = nullptr;
  QPushButton* btnSaveModem = nullptr;
  QGroupBox* grbInitializeModem = nullptr;
  QRadioButton* rdbDefaultInitialization = nullptr;
  QRadioButton* rdbCustomInitialization = nullptr;
  QLabel* lblDefaultCommands = nullptr;
  QLineEdit* edtDefaultCommands = nullptr;
  QLabel* lblCustomCommands = nullptr;
  QLineEdit* edtCustomCommands = nullptr;
  QLabel* lblCustomRegisterValues = nullptr;
  QLineEdit* edtCustomRegisterValues = nullptr;
  QPushButton* btnExitModem = nullptr;
  TFInputName* FInputName = nullptr;

 public Q_SLOTS:
  // OK stores; any other close asks about what changed.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  // Reads the templates again and selects the one at `recordNumber`.
  void reloadTemplates(int recordNumber);
  void showCurrentTemplate();
  void storeTemplateField(const QString& column, const QString& value);

  QList<qint64> m_ids;
  ModemDialogSettings m_loaded;
  bool m_loading = false;
};

}  // namespace orvane
