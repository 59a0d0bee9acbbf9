#pragma once
// The about box: the program's title, version and release date over the
// banded grey header.
#include <QDialog>
#include <QWidget>

class QLabel;

namespace orvane {

// Paints a gradient box (the header's paint box).
class GradientBox : public QWidget {
  Q_OBJECT
 public:
  explicit GradientBox(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class TFAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TFAbout(QWidget* parent = nullptr);
  // Fills the texts and lines the two values up.
  void FormShow();
  QLabel* lblVersion = nullptr;
  QLabel* lblVersion1 = nullptr;
  QLabel* lblReleaseDate = nullptr;
  QLabel* lblReleaseDate1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace orvane
