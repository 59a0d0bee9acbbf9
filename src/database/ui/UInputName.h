#pragma once
// The small dialog that asks for one name (receiving centres, modem templates).
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace orvane {

class TFInputName : public QDialog {
  Q_OBJECT
 public:
  explicit TFInputName(QWidget* parent = nullptr);
  // The typed name (after exec()).
  QString name() const;

  QLineEdit* edtInputName = nullptr;
  QPushButton* btnInputNameOK = nullptr;
  QPushButton* btnInputNameCancel = nullptr;

 protected:
  // Each showing starts with an empty edit that has the focus.
  void showEvent(QShowEvent* event) override;
};

}  // namespace orvane
