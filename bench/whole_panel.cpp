// Get all and Send all of the whole program (main window, every page) with
// an operator who holds every right.
//
//   bench_whole_panel [baud=9600]   paced run, then the program's own time
//   bench_whole_panel --at-once     only the program's own time
//
// Paced: the simulated panel answers over a pseudo-terminal at the baud
// rate; the figure stands beside the floor the wire and the stated pauses
// set: every request and reply character x 10 bits / baud, the link's pause
// before every request, the closing pause of every page transfer and the
// run's own closing pause.
//
// At once: the panel answers in-process at once and the link's clock skips
// every wait, so what is left is the program's own work (encoding,
// decoding, the database, the window), shown per step of the run.
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTextStream>
#include <atomic>

#include "PtyLink.h"
#include "SimPeripherals.h"
#include "SimSettings.h"
#include "SimStatus.h"
#include "database/CustomerDefaults.h"
#include "database/DataModule.h"
#include "database/Schema.h"
#include "link/FrameCodec.h"
#include "link/Link.h"
#include "link/LinkClock.h"
#include "link/MemoryTransport.h"
#include "link/PanelSession.h"
#include "link/SerialTransport.h"
#include "pages/ZoneCodec.h"
#include "pages/ZoneMap.h"
#include "peripherals/WholePanelTransfer.h"
#include "peripherals/ui/UDownload.h"
#include "platform/AppPaths.h"
#include "platform/Messages.h"
#include "platform/ShellServices.h"
#include "shell/ui/UMain.h"
#include "status/StatusTimer.h"
#include "status/ui/UStatus.h"

using namespace orvane;

namespace {

// Requests the panel answered and the characters on the wire both ways.
struct WireCount {
  std::atomic<int> requests{0};
  std::atomic<qint64> chars{0};
};

// Counts every answered request of every command the panel knows.
void countExchanges(sim::PanelSimulator& panel, const std::shared_ptr<WireCount>& count) {
  for (int c = 0; c < 256; ++c) {
    const auto command = std::uint8_t(c);
    const sim::PanelSimulator::Handler inner = panel.handler(command);
    if (!inner) continue;
    panel.setHandler(
        command,
        [inner, count](sim::PanelSimulator& s, const QByteArray& body) {
          std::optional<QByteArray> answer = inner(s, body);
          if (answer) {
            ++count->requests;
            // The request frame; the reply: brackets, two digits a byte, check bytes.
            count->chars += FrameText(body).size() + 2 + 2 * (answer->size() + 2);
          }
          return answer;
        },
        panel.describer(command));
  }
}

std::shared_ptr<WireCount> equip(sim::PanelSimulator& panel) {
  panel.setMemory(zoneblock::MapAddress, ZoneNumberingA());
  sim::installPeripherals(panel);
  sim::installSettingsCommands(panel);
  sim::installStatus(panel, sim::SimStatusState::sample());
  auto count = std::make_shared<WireCount>();
  countExchanges(panel, count);
  return count;
}

// The program with one customer and an operator with every right.
struct Program {
  QTemporaryDir home;
  std::unique_ptr<TDataModule1> data;
  std::unique_ptr<TFMain> window;
  int transfers = 0;  // page transfers ended (the status bar's bar reached 100)

  bool start() {
    qputenv("ORVANE_HOME", home.path().toUtf8());
    paths::reset();
    if (!createDatabases(home.filePath(QStringLiteral("Databases")))) return false;
    data = std::make_unique<TDataModule1>();
    if (!data->DataModuleCreate()) return false;
    const CustomerResult created = InsertNewCustomer(data->ostrale(), QStringLiteral("1/1/2026"));
    if (!created.ok || !data->moveToCustomer(created.custId)) return false;
    OperatorRights rights;
    rights.setOperator(2, QStringLiteral("installer"), false);
    for (Right r : allRights()) rights.set(r, true);
    shell().rights = rights;
    window = std::make_unique<TFMain>();
    window->show();
    window->pageOf<TfrmStatus>()->tmrStatus().poll = [] {};
    auto* bar = window->findChild<QProgressBar*>(QStringLiteral("prgActionProgress"));
    QObject::connect(bar, &QProgressBar::valueChanged, [this](int v) { transfers += v == 100; });
    return true;
  }
  ~Program() {
    window.reset();
    if (data) data->DataModuleDestroy();
  }
  Link& link() { return window->session().link(); }
  void run(bool get) {
    if (get) window->pageOf<TfrmDownload>()->btnGetAllClick(window.get());
    else window->pageOf<TfrmDownload>()->btnSendAllClick(window.get());
  }
};

int paced(QTextStream& out, int baud) {
  Program program;
  if (!program.start()) {
    out << "cannot set up the program" << Qt::endl;
    return 1;
  }
  sim::PanelSimulator panel;
  const auto count = equip(panel);
  bench::PtyLink pty(panel);
  Link& link = program.link();
  if (!pty.start(link, baud, out, false)) return 1;
  link.Connect();
  if (!link.connected()) {
    out << "the simulated panel did not accept the login" << Qt::endl;
    return 1;
  }
  const ExchangeRules rules = pty.port.rules();
  int failed = 0;
  for (const bool get : {true, false}) {
    count->requests = 0;
    count->chars = 0;
    program.transfers = 0;
    ScriptedMessages boxes;  // a box would wait for a person
    QElapsedTimer t;
    t.start();
    program.run(get);
    const double ms = t.nsecsElapsed() / 1e6;
    const double wireMs = count->chars * 10.0 * 1000.0 / baud;
    const double floorMs = wireMs + count->requests * rules.preSendDelayMs + program.transfers * 500.0 + 500.0;
    out << QStringLiteral("%1 at %2 baud: %3 ms, floor %4 ms (wire %5 ms, %6 requests, %7 page transfers), ratio %8%9")
               .arg(get ? QStringLiteral("Get all") : QStringLiteral("Send all"))
               .arg(baud)
               .arg(ms, 0, 'f', 0)
               .arg(floorMs, 0, 'f', 0)
               .arg(wireMs, 0, 'f', 0)
               .arg(count->requests.load())
               .arg(program.transfers)
               .arg(ms / floorMs, 0, 'f', 3)
               .arg(boxes.count() ? QStringLiteral(" (%1 messages: %2)").arg(boxes.count()).arg(boxes.shown()[0].text)
                                  : QString())
        << Qt::endl;
    failed += boxes.count();
  }
  link.setTransport(nullptr);
  return failed ? 1 : 0;
}

int atOnce(QTextStream& out) {
  Program program;
  if (!program.start()) {
    out << "cannot set up the program" << Qt::endl;
    return 1;
  }
  sim::PanelSimulator panel;
  equip(panel);
  MemoryTransport medium;
  medium.setResponder([&panel](const QByteArray& frame) {
    QByteArray answer;
    for (const auto& t : panel.receiveFrame(frame)) answer += t.bytes;
    return answer;
  });
  Link& link = program.link();
  link.setTransport(&medium);
  link.setMedium(nullptr);  // the serial interface
  link.setClock(std::make_unique<ManualClock>());
  link.Connect();
  if (!link.connected()) {
    out << "the simulated panel did not accept the login" << Qt::endl;
    return 1;
  }
  // Each step's time: from its percent on the run's bar to the next.
  QElapsedTimer clock;
  QList<QPair<int, qint64>> marks;
  QObject::connect(program.window->pageOf<TfrmDownload>()->prgSendGetAll, &QProgressBar::valueChanged,
                   [&](int v) { marks << qMakePair(v, clock.nsecsElapsed()); });
  int failed = 0;
  for (const bool get : {true, false}) {
    ScriptedMessages boxes;
    marks.clear();
    clock.start();
    program.run(get);
    const qint64 total = clock.nsecsElapsed();
    QStringList steps;
    for (const WholePanelStep& step : program.window->pageOf<TfrmDownload>()->wholePanel().steps()) {
      const int percent = get ? step.getPercent : step.sendPercent;
      for (int i = 0; i + 1 < marks.size(); ++i)
        if (marks[i].first == percent)
          steps << QStringLiteral("%1%2 %3")
                       .arg(step.frame.mid(3))
                       .arg(step.part > 0 ? QStringLiteral("/descr") : QString())
                       .arg((marks[i + 1].second - marks[i].second) / 1e6, 0, 'f', 1);
    }
    out << QStringLiteral("%1, program's own time: %2 ms; per step (ms): %3%4")
               .arg(get ? QStringLiteral("Get all") : QStringLiteral("Send all"))
               .arg(total / 1e6, 0, 'f', 1)
               .arg(steps.join(QStringLiteral(", ")))
               .arg(boxes.count() ? QStringLiteral(" (%1 messages)").arg(boxes.count()) : QString())
        << Qt::endl;
    failed += boxes.count();
  }
  link.setTransport(nullptr);
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTextStream out(stdout);
  const QByteArray first = argc > 1 ? QByteArray(argv[1]) : QByteArray();
  if (first == "--at-once") return atOnce(out);
  const int baud = first.isEmpty() ? 9600 : first.toInt();
  const int pacedResult = paced(out, baud);
  return atOnce(out) | pacedResult;
}
