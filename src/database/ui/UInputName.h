#pragma once
// The small dialog that asks for one name (receiving centres, modem templates).
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace orvane {

class TFInputName : public QDialog {
  Q_OBJECT
 public:
  explicit TFInputName(QWidget* parent = nullptr);
  // The typed name (after exec()).
  QString name() const;
  // Shows the dialog: the name typed and confirmed, trimmed; nothing after
  // Cancel, or after OK with no name (the operator is told so).
  std::optional<QString> askName();

  QLineEdit* edtInputName = nullptr;
  QPushButton* btnInputNameOK = nullptr;
  QPushButton* btnInputNameCancel = nullptr;

 protected:
  // Each showing starts with an empty edit that has the focus.
  void showEvent(QShowEvent* event) override;
};

}  // namespace orvane
