/*
 * Provides the borderless login dialog and the start-up splash. The login fades in through Timer1
 * from the moment it is built. Every close, whether accepted, given up or cancelled, passes
 * through done, which fades the window out through Timer2 while a local event loop keeps it
 * responsive. The typed name and password go to a LoginChecker, whose answer decides between
 * accepting, closing as refused and asking again. FAccepted records the outcome for the caller.
 */
#include "shell/ui/ULogin.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/SqlDatabase.h"
#include "platform/strings/StringsShell.h"

namespace orvane {

// The window starts fully transparent and Timer1 is started at the end of the constructor, so the
// fade-in runs from opacity 0.
TFLogin::TFLogin(SqlDatabase& users, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Window),
      m_checker(std::make_unique<LoginChecker>(users)) {
  setObjectName(QStringLiteral("FLogin"));
  setWindowTitle(str::LoginCaption);
  setAccessibleName(str::LoginCaption);
  setFixedSize(502, 280);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setWindowOpacity(0.0);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(8, 8, 8, 8);
  auto* top = new QHBoxLayout;
  auto* logo = new QLabel(QStringLiteral("Orvane"), this);
  logo->setObjectName(QStringLiteral("imgLogo"));
  logo->setAccessibleName(str::LoginCaption);
  logo->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold; color: #1C5180;"));
  btnCancel = new QToolButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setAutoRaise(true);
  btnCancel->setFixedSize(21, 21);
  btnCancel->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  btnCancel->setToolTip(str::LoginCancel);
  btnCancel->setAccessibleName(str::LoginCancel);
  top->addStretch(1);
  top->addWidget(logo);
  top->addStretch(1);
  top->addWidget(btnCancel, 0, Qt::AlignTop);
  outer->addLayout(top);

  auto* inner = new QFrame(this);
  inner->setObjectName(QStringLiteral("RzPanel2"));
  inner->setFixedSize(433, 153);
  inner->setAutoFillBackground(true);
  QPalette ip = inner->palette();
  ip.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
  inner->setPalette(ip);
  auto* grid = new QGridLayout(inner);
  lblUserName = new QLabel(inner);
  lblUserName->setObjectName(QStringLiteral("lblUserName"));
  lblUserName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edtUserName = new QLineEdit(inner);
  edtUserName->setObjectName(QStringLiteral("edtUserName"));
  lblPassword = new QLabel(inner);
  lblPassword->setObjectName(QStringLiteral("lblPassword"));
  lblPassword->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edtPassword = new QLineEdit(inner);
  edtPassword->setObjectName(QStringLiteral("edtPassword"));
  edtPassword->setEchoMode(QLineEdit::Password);
  lblUserName->setBuddy(edtUserName);
  lblPassword->setBuddy(edtPassword);
  btnEnter = new QToolButton(inner);
  btnEnter->setObjectName(QStringLiteral("btnEnter"));
  btnEnter->setAutoRaise(true);
  btnEnter->setFixedSize(21, 21);
  btnEnter->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  btnEnter->setToolTip(str::LoginEnter);
  btnEnter->setAccessibleName(str::LoginEnter);
  grid->addWidget(lblUserName, 0, 0);
  grid->addWidget(edtUserName, 0, 1);
  grid->addWidget(lblPassword, 1, 0);
  grid->addWidget(edtPassword, 1, 1);
  grid->addWidget(btnEnter, 1, 2);
  outer->addWidget(inner, 0, Qt::AlignHCenter);
  outer->addStretch(1);
  setTabOrder(edtUserName, edtPassword);

  // Return in either field and the arrow button all try the login with the current text of both
  // fields.
  connect(edtUserName, &QLineEdit::returnPressed, this, &TFLogin::edtPasswordKeyPress);
  connect(edtPassword, &QLineEdit::returnPressed, this, &TFLogin::edtPasswordKeyPress);
  connect(btnEnter, &QToolButton::clicked, this, &TFLogin::edtPasswordKeyPress);
  connect(btnCancel, &QToolButton::clicked, this, &TFLogin::btnCancelClick);

  // With a 1 ms interval each fade step runs about as often as the event loop allows; a fade-in
  // from 0 takes 255 / 5 = 51 steps.
  Timer1.setInterval(1);
  Timer2.setInterval(1);
  connect(&Timer1, &QTimer::timeout, this, &TFLogin::Timer1Timer);
  connect(&Timer2, &QTimer::timeout, this, &TFLogin::Timer2Timer);
  Timer1.start();
}

TFLogin::~TFLogin() = default;

void TFLogin::LoadCaptions() {
  lblUserName->setText(str::LoginUserName);
  lblPassword->setText(str::LoginPassword);
  edtUserName->setAccessibleName(str::LoginUserName);
  edtPassword->setAccessibleName(str::LoginPassword);
}

void TFLogin::showEvent(QShowEvent* event) {
  LoadCaptions();
  // Captions are set again on every show, and the window is centred on the screen it is on.
  if (QScreen* s = screen()) move(s->geometry().center() - rect().center());
  QDialog::showEvent(event);
  edtUserName->setFocus();
}

void TFLogin::edtPasswordKeyPress() {
  // Presses that arrive while the window fades out are ignored.
  if (m_closing) return;
  switch (m_checker->check(edtUserName->text(), edtPassword->text())) {
    case LoginChecker::Result::Accepted:
      FAccepted = true;
      edtPassword->clear();  // the typed password does not stay in the window
      accept();
      return;
    // After a give-up the dialog closes as refused; the beep and the cleared password come first.
    case LoginChecker::Result::GaveUp:
      QApplication::beep();
      edtPassword->clear();
      FAccepted = false;
      reject();
      return;
    case LoginChecker::Result::Rejected:
      QApplication::beep();
      edtPassword->clear();
      edtPassword->setFocus();
      return;
  }
}

void TFLogin::btnCancelClick() {
  FAccepted = false;
  reject();
}

void TFLogin::Timer1Timer() {
  // Opacity is m_fadeIn out of 255, rising by 5 per tick. Once the value reaches 255 the window is
  // set to full opacity and the timer stops.
  setWindowOpacity(m_fadeIn / 255.0);
  m_fadeIn += 5;
  if (m_fadeIn >= 255) {
    setWindowOpacity(1.0);
    Timer1.stop();
  }
}

void TFLogin::Timer2Timer() {
  // Opacity falls by 20 per tick, and the fade ends once the value drops below 16; done waits on
  // m_fadeOutDone for that. Example: starting from 255, the window shows 255, 235, …, 35 over 12
  // ticks, then the value becomes 15 and the timer stops.
  setWindowOpacity(quint8(m_fadeOut) / 255.0);
  m_fadeOut -= 20;
  if (m_fadeOut < 16) {
    Timer2.stop();
    m_fadeOutDone = true;
  }
}

// Every close path comes here, including accept, reject and Escape. m_closing stops a second close
// arriving from the nested event loop from starting another fade. The fade runs only while the
// window is visible and m_fadeOut is still 16 or more, so once a fade has finished a later close
// goes straight through.
void TFLogin::done(int result) {
  if (m_closing) return;
  m_closing = true;
  // The window stays responsive while it fades out.
  if (isVisible() && m_fadeOut >= 16) {
    m_fadeOutDone = false;
    Timer2.start();
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
      if (m_fadeOutDone) loop.quit();
    });
    poll.start(5);
    // The local loop checks m_fadeOutDone every 5 ms and returns once Timer2 has finished; other
    // events keep being processed meanwhile.
    loop.exec();
  }
  // Stopping Timer1 keeps an unfinished fade-in from raising the opacity again after the close.
  Timer1.stop();
  m_closing = false;
  QDialog::done(result);
}

void TFLogin::mousePressEvent(QMouseEvent* event) {
  // The borderless window is dragged by any point of its client area.
  if (event->button() == Qt::LeftButton) m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
  QDialog::mousePressEvent(event);
}

void TFLogin::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) move(event->globalPosition().toPoint() - m_dragOffset);
  QDialog::mouseMoveEvent(event);
}

TFSplash::TFSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("FSplash"));
  setWindowTitle(str::SplashCaption);
  setAccessibleName(str::SplashCaption);
  setFixedSize(427, 250);
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  frame->setGeometry(rect());
  frame->setStyleSheet(QStringLiteral("background: white;"));
  auto* l = new QVBoxLayout(frame);
  auto* picture = new QLabel(QStringLiteral("Orvane"), frame);
  picture->setObjectName(QStringLiteral("imgSplash"));
  picture->setAccessibleName(str::SplashCaption);
  picture->setAlignment(Qt::AlignCenter);
  picture->setStyleSheet(QStringLiteral("font-size: 40px; font-weight: bold; color: #1C5180;"));
  l->addWidget(picture);
  // The splash is centred on the primary screen, and its white boxed frame covers the whole
  // fixed-size widget.
  if (QScreen* s = QApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

}  // namespace orvane
