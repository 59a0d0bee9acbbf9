#pragma once
// The operator login window and the splash shown while the main window is
// built.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "shell/Login.h"

namespace orvane {

class SqlDatabase;

class TFLogin : public QDialog {
  Q_OBJECT
 public:
  explicit TFLogin(SqlDatabase& users, QWidget* parent = nullptr);
  ~TFLogin() override;

  // True only after a user name and password matched.
  bool FAccepted = false;
  // The accepted operator's key (-1 when none).
  qint64 acceptedId() const { return m_checker->acceptedId(); }
  int failedAttempts() const { return m_checker->failedAttempts(); }

  QLabel* lblUserName = nullptr;
  QLabel* lblPassword = nullptr;
  QLineEdit* edtUserName = nullptr;
  QLineEdit* edtPassword = nullptr;
  QToolButton* btnEnter = nullptr;
  QToolButton* btnCancel = nullptr;

  void LoadCaptions();
  // Enter in either box: one login attempt.
  void edtPasswordKeyPress();
  void btnCancelClick();
  // Fade steps (opacity 0 to 255 in steps of 5; out in steps of 20).
  void Timer1Timer();
  void Timer2Timer();

  // Closing waits for the fade-out to end.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::unique_ptr<LoginChecker> m_checker;
  QTimer Timer1;
  QTimer Timer2;
  int m_fadeIn = 0;
  int m_fadeOut = 255;
  bool m_fadeOutDone = false;
  bool m_closing = false;
  QPoint m_dragOffset;
};

class TFSplash : public QWidget {
  Q_OBJECT
 public:
  explicit TFSplash(QWidget* parent = nullptr);
};

}  // namespace orvane
