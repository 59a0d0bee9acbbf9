// orvane-panel-sim: a simulated control panel for trying the program and for
// tests without a panel. It prints the pseudo-terminal's device path (and/or
// the TCP port) on standard output and logs every request on standard error.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "PanelSimulator.h"
#include "PeerPanel.h"
#include "SimCallIn.h"
#include "SimChannel.h"
#include "SimFlood.h"
#include <QTimer>
#include "SimPeripherals.h"
#include "SimStatus.h"
#include "SimSettings.h"

using namespace orvane::sim;

namespace {

// Self-pipe for signals. The handler writes one byte to the write end, and a QSocketNotifier on
// the read end turns that byte into a quit inside the event loop.
int g_signalPipe[2] = {-1, -1};

// Does nothing but a single write(), which may be called from a signal handler. The result is
// ignored because there is nothing useful to do if the pipe is full.
void onSignal(int) {
  const char c = 1;
  [[maybe_unused]] ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// Hex without a prefix; for example "1A2B" gives 0x1A2B. "10000" parses but exceeds 0xFFFF, so it
// is rejected.
bool parseHex16(const QString& text, std::uint16_t& out) {
  bool ok = false;
  const uint v = text.toUInt(&ok, 16);
  if (!ok || v > 0xFFFF) return false;
  out = static_cast<std::uint16_t>(v);
  return true;
}

// "3,7,12" -> {3, 7, 12}; "all" sets the flag.
bool parseReplies(const QString& text, QSet<int>& set, bool& all) {
  // Only the exact word "all" sets the flag; "All" or "all,3" goes on to number parsing and fails.
  if (text == QLatin1String("all")) {
    all = true;
    return true;
  }
  // Empty items are skipped and spaces trimmed, so "3,,7 " gives {3, 7}. Zero, negatives or
  // non-numbers fail the whole option, though items before the bad one stay in the set.
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const int n = part.trimmed().toInt(&ok);
    if (!ok || n < 1) return false;
    set.insert(n);
  }
  return true;
}

// Every command-line error ends here with exit status 2. This is distinct from the status 1 used
// when saving the image fails at exit.
[[noreturn]] void die(const QString& message) {
  QTextStream(stderr) << "orvane-panel-sim: " << message << Qt::endl;
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("orvane-panel-sim"));

  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("Simulated intruder-alarm panel speaking the frame protocol."));
  p.addHelpOption();
  const QCommandLineOption optPty(QStringLiteral("pty"), QStringLiteral("Serve a pseudo-terminal (the default)."));
  const QCommandLineOption optLink(QStringLiteral("link"), QStringLiteral("Also make a symbolic link to the pseudo-terminal."), QStringLiteral("path"));
  const QCommandLineOption optTcp(QStringLiteral("tcp"), QStringLiteral("Listen on a TCP port (0: any free port)."), QStringLiteral("port"));
  const QCommandLineOption optAny(QStringLiteral("listen-any"), QStringLiteral("Listen on every address, not only 127.0.0.1."));
  const QCommandLineOption optBaud(QStringLiteral("baud"), QStringLiteral("Pace the bytes at this baud rate (10 bits a byte; 0: no pacing)."), QStringLiteral("baud"), QStringLiteral("0"));
  const PanelCodeOptions codes;
  const QCommandLineOption optBypass(QStringLiteral("callback-code"), QStringLiteral("Callback-bypass code, 4 hex digits."), QStringLiteral("hex"));
  const QCommandLineOption optCallback(QStringLiteral("callback"), QStringLiteral("The panel calls back after a plain login."));
  const QCommandLineOption optFirmware(QStringLiteral("firmware"), QStringLiteral("Firmware byte in hex (95 = 9.5)."), QStringLiteral("hex"), QStringLiteral("95"));
  const QCommandLineOption optDate(QStringLiteral("date"), QStringLiteral("Firmware date bytes, e.g. 3,11,23."), QStringLiteral("d,m,y"), QStringLiteral("3,11,23"));
  const QCommandLineOption optModel(QStringLiteral("model"), QStringLiteral("80, 64, 32, none (older panel) or a hex byte."), QStringLiteral("model"), QStringLiteral("80"));
  const QCommandLineOption optLetter(QStringLiteral("login-letter"), QStringLiteral("Answer every login with this letter: R S T h i n (n: a bus power supply alone, answering only the status reads)."), QStringLiteral("letter"));
  const QCommandLineOption optPs(QStringLiteral("ps-version"), QStringLiteral("Power supply firmware for letter n, e.g. 1.2."), QStringLiteral("major.minor"), QStringLiteral("1.0"));
  const QCommandLineOption optRequire(QStringLiteral("require-login"), QStringLiteral("Answer nothing but the login until one was granted."));
  const QCommandLineOption optImage(QStringLiteral("image"), QStringLiteral("Memory image: loaded at start when it exists, saved at exit."), QStringLiteral("file"));
  const QCommandLineOption optDrop(QStringLiteral("drop"), QStringLiteral("Drop these replies (1,2,... or all)."), QStringLiteral("list"));
  const QCommandLineOption optCorrupt(QStringLiteral("corrupt"), QStringLiteral("Corrupt the check bytes of these replies."), QStringLiteral("list"));
  const QCommandLineOption optShort(QStringLiteral("short"), QStringLiteral("Answer these replies short (a correct frame lacking bytes)."), QStringLiteral("list"));
  const QCommandLineOption optShortBy(QStringLiteral("short-by"), QStringLiteral("Bytes missing from a short reply."), QStringLiteral("n"), QStringLiteral("1"));
  const QCommandLineOption optLate(QStringLiteral("late"), QStringLiteral("Answer these replies late."), QStringLiteral("list"));
  const QCommandLineOption optLateMs(QStringLiteral("late-ms"), QStringLiteral("How late, in milliseconds."), QStringLiteral("ms"), QStringLiteral("11000"));
  const QCommandLineOption optKeepLate(QStringLiteral("keep-late"), QStringLiteral("A slow panel: late answers still go out, in order, after later requests."));
  p.addOption(optKeepLate);
  const QCommandLineOption optEcho(QStringLiteral("echo"), QStringLiteral("Echo every request before answering."));
  const QCommandLineOption optQuiet(QStringLiteral("quiet"), QStringLiteral("Do not log requests."));
  const QCommandLineOption optFlood(QStringLiteral("flood"), QStringLiteral("Send this many megabytes without a line end instead of answering (TCP and call-in: once connected; the pseudo-terminal: once the program writes)."), QStringLiteral("MB"));
  const QCommandLineOption optFloodLines(QStringLiteral("flood-lines"), QStringLiteral("Flood in lines of this many bytes, each ended by LF; without --flood, without end."), QStringLiteral("bytes"));
  p.addOptions({optFlood, optFloodLines});
  const QCommandLineOption optCallIn(QStringLiteral("call-in"), QStringLiteral("Act as the communicator calling the workstation's server (tried every second until it answers)."), QStringLiteral("host:port"));
  // Wireless receiver, bus power supplies and card readers.
  const QCommandLineOption optPeripherals(QStringLiteral("peripherals-demo"), QStringLiteral("Start with enrolled wireless devices, power-supply and card-reader settings."));
  p.addOption(optPeripherals);
  // Live status and event log.
  const QCommandLineOption optStatusJson(QStringLiteral("status-json"), QStringLiteral("Status, devices and event log from a JSON file (see SimStatus.h)."), QStringLiteral("file"));
  const QCommandLineOption optEvents(QStringLiteral("events"), QStringLiteral("Number of events in the log (default 25)."), QStringLiteral("n"), QStringLiteral("25"));
  p.addOptions({optStatusJson, optEvents});
  p.addOptions({optPty, optLink, optTcp, optAny, optBaud, codes.panel, codes.access, optBypass, optCallback, optFirmware,
                optDate, optModel, optLetter, optPs, optRequire, optImage, optDrop, optCorrupt, optShort, optShortBy,
                optLate, optLateMs, optEcho, optQuiet, optCallIn});
  // Handles --help and unknown options itself by printing and exiting, so nothing below runs in
  // those cases.
  p.process(app);

  PanelSimulator sim;
  installPeripherals(sim);
  // The demo is loaded here and again after installStatus, so its enrolled devices replace those
  // from the status sample.
  if (p.isSet(optPeripherals)) loadPeripheralDemo(sim);
  installSettingsCommands(sim);  // module resets and factory restore
  std::uint16_t code = 0;
  // The panel and access codes are always parsed; any value that is not hex within 0-FFFF stops
  // the program.
  if (!parseHex16(p.value(codes.panel), code)) die(QStringLiteral("bad --panel-code"));
  sim.setPanelCode(code);
  if (!parseHex16(p.value(codes.access), code)) die(QStringLiteral("bad --access-code"));
  sim.setAccessCode(code);
  if (p.isSet(optBypass)) {
    if (!parseHex16(p.value(optBypass), code)) die(QStringLiteral("bad --callback-code"));
    sim.setCallbackCode(code);
  }

  Identity id;
  id.callbackEnabled = p.isSet(optCallback);
  bool ok = false;
  // Read as hex, so the default "95" becomes byte 0x95; the help text reads its two digits as 9.5.
  const uint fw = p.value(optFirmware).toUInt(&ok, 16);
  if (!ok || fw > 0xFF) die(QStringLiteral("bad --firmware"));
  id.firmware = static_cast<std::uint8_t>(fw);
  // Decimal day, month and year bytes: "3,11,23" gives {3, 11, 23}. Anything other than exactly
  // three parts, or a part above 255, stops the program.
  const QStringList date = p.value(optDate).split(QLatin1Char(','));
  if (date.size() != 3) die(QStringLiteral("bad --date"));
  for (int i = 0; i < 3; ++i) {
    const uint v = date[i].toUInt(&ok);
    if (!ok || v > 0xFF) die(QStringLiteral("bad --date"));
    id.date[i] = static_cast<std::uint8_t>(v);
  }
  const QString model = p.value(optModel);
  // "none" leaves the model unset, standing for an older panel. The named sizes map to 0x50, 0x40
  // and 0x20.
  if (model == QLatin1String("none")) id.model.reset();
  else if (model == QLatin1String("80")) id.model = 0x50;
  else if (model == QLatin1String("64")) id.model = 0x40;
  else if (model == QLatin1String("32")) id.model = 0x20;
  else {
    // Any "0x" is removed before hex parsing, so "0x1F" and "1F" both give 0x1F.
    const uint m = QString(model).remove(QStringLiteral("0x")).toUInt(&ok, 16);
    if (!ok || m > 0xFF) die(QStringLiteral("bad --model"));
    id.model = static_cast<std::uint8_t>(m);
  }
  if (p.isSet(optLetter)) {
    const QString l = p.value(optLetter);
    // Must be exactly one character found in "RSThin"; the match is case-sensitive, so "r" is
    // rejected.
    if (l.size() != 1 || !QStringLiteral("RSThin").contains(l)) die(QStringLiteral("bad --login-letter"));
    id.forcedLetter = static_cast<std::uint8_t>(l.at(0).toLatin1());
  }
  // "1.2" gives major 1 and minor 2. Exactly two dot-separated parts are required, but each is
  // converted without a check, so a non-number becomes 0.
  const QStringList ps = p.value(optPs).split(QLatin1Char('.'));
  if (ps.size() != 2) die(QStringLiteral("bad --ps-version"));
  id.powerSupplyMajor = static_cast<std::uint8_t>(ps[0].toUInt());
  id.powerSupplyMinor = static_cast<std::uint8_t>(ps[1].toUInt());
  sim.setIdentity(id);
  sim.setRequireLogin(p.isSet(optRequire));

  Faults faults;
  if (p.isSet(optDrop) && !parseReplies(p.value(optDrop), faults.drop, faults.dropAll)) die(QStringLiteral("bad --drop"));
  if (p.isSet(optCorrupt) && !parseReplies(p.value(optCorrupt), faults.corrupt, faults.corruptAll)) die(QStringLiteral("bad --corrupt"));
  if (p.isSet(optShort) && !parseReplies(p.value(optShort), faults.shortReply, faults.shortAll)) die(QStringLiteral("bad --short"));
  if (p.isSet(optLate) && !parseReplies(p.value(optLate), faults.late, faults.lateAll)) die(QStringLiteral("bad --late"));
  // These take the option defaults (1 byte, 11000 ms) when the options are not given; the sets
  // above stay empty in that case.
  faults.shortBy = p.value(optShortBy).toInt();
  faults.lateMs = p.value(optLateMs).toInt();
  faults.echo = p.isSet(optEcho);
  faults.keepLate = p.isSet(optKeepLate);
  sim.setFaults(faults);

  // The synthetic sample is built first and the JSON file is applied on top of it, so keys the
  // file leaves out keep their sample values.
  SimStatusState statusState = SimStatusState::sample(p.value(optEvents).toInt());
  if (p.isSet(optStatusJson)) {
    QFile f(p.value(optStatusJson));
    QString err;
    // An empty error after a failure means the file could not be opened, so the QFile error string
    // is reported instead.
    if (!f.open(QIODevice::ReadOnly) || !statusState.loadJson(f.readAll(), &err))
      die(QStringLiteral("cannot read %1: %2").arg(p.value(optStatusJson), err.isEmpty() ? f.errorString() : err));
  }
  // The returned shared state is not kept here; the handlers installed in the simulator hold it.
  installStatus(sim, statusState);
  if (p.isSet(optPeripherals)) loadPeripheralDemo(sim);  // its devices win over the sample's

  const QString image = p.value(optImage);
  // An image is loaded only if the file already exists, but it is saved at exit whenever --image
  // is given, which creates it on the first run.
  if (!image.isEmpty() && QFile::exists(image)) {
    QString err;
    if (!sim.loadImage(image, &err)) die(QStringLiteral("cannot load %1: %2").arg(image, err));
  }

  if (!p.isSet(optQuiet)) {
    sim.setLogSink([](const LogEntry& e) {
      // Milliseconds shown as seconds, 9 wide with 3 decimals; for example 1234 ms prints "[
      // 1.234] ".
      QTextStream(stderr) << QStringLiteral("[%1] ").arg(e.ms / 1000.0, 9, 'f', 3) << e.text
                          << (e.answered ? "" : "  (no answer)") << Qt::endl;
    });
  }

  // 0 disables pacing. Otherwise each byte takes 10 bit times, so 9600 baud sends about 960 bytes
  // a second.
  const int baud = p.value(optBaud).toInt();
  QTextStream out(stdout);
  SimServer server(sim);
  SimServer tcpServer(sim);
  const int floodLineBytes = p.value(optFloodLines).toInt();
  if (p.isSet(optFloodLines) && floodLineBytes < 1) die(QStringLiteral("bad --flood-lines"));
  // "--flood 2" gives 2 × 1024 × 1024 = 2097152 bytes, computed in 64 bits. --flood-lines alone
  // floods without end, and neither option gives 0, meaning no flood.
  const qint64 floodBytes = p.isSet(optFlood) ? p.value(optFlood).toLongLong() * 1024 * 1024
                            : p.isSet(optFloodLines) ? kEndlessFlood
                                                     : 0;
  // Both servers get the same flood settings, even though one of them may never be started.
  for (SimServer* s : {&server, &tcpServer}) {
    s->setFloodBytes(floodBytes);
    s->setFloodLines(floodLineBytes);
  }
  const bool wantTcp = p.isSet(optTcp);
  // The pseudo-terminal is the default: it starts when --pty is given or when --tcp is absent, so
  // "--pty --tcp" serves both.
  if (p.isSet(optPty) || !wantTcp) {
    QString err;
    if (!server.startPty(baud, &err)) die(QStringLiteral("cannot open a pseudo-terminal: %1").arg(err));
    // These "PTY", "LINK", "TCP" and "CALL-IN" lines on standard output are how a caller learns
    // where to connect.
    out << "PTY " << server.ptyPath() << Qt::endl;
    if (p.isSet(optLink)) {
      const QString link = p.value(optLink);
      // A stale link or file at the path is removed first, because QFile::link fails when the
      // target name already exists.
      QFile::remove(link);
      if (!QFile::link(server.ptyPath(), link)) die(QStringLiteral("cannot make the link %1").arg(link));
      out << "LINK " << link << Qt::endl;
    }
  }
  if (wantTcp) {
    QString err;
    // Port 0 lets the system pick a free port; the line printed below reports the port actually
    // bound.
    const quint16 port = static_cast<quint16>(p.value(optTcp).toUInt());
    // Without --listen-any only the loopback address accepts connections.
    const QHostAddress addr = p.isSet(optAny) ? QHostAddress(QHostAddress::Any) : QHostAddress(QHostAddress::LocalHost);
    if (!tcpServer.startTcp(port, baud, &err, addr)) die(QStringLiteral("cannot listen: %1").arg(err));
    out << "TCP " << addr.toString() << ':' << tcpServer.tcpPort() << Qt::endl;
  }

  // The communicator calling in (dynamic IP): it keeps trying until the
  // workstation listens, and calls again after a hang-up.
  SimCallIn callIn(sim);
  callIn.setFloodBytes(floodBytes);
  callIn.setFloodLines(floodLineBytes);
  QTimer callInTimer;
  if (p.isSet(optCallIn)) {
    const QString target = p.value(optCallIn);
    const QHostAddress host(target.section(QLatin1Char(':'), 0, 0));
    const quint16 port = static_cast<quint16>(target.section(QLatin1Char(':'), 1, 1).toUInt());
    if (host.isNull() || port == 0) die(QStringLiteral("bad --call-in"));
    // Checked every second, which keeps retrying until the workstation answers and dials again
    // after it hangs up. A call already connected is left alone.
    QObject::connect(&callInTimer, &QTimer::timeout, [&callIn, host, port] {
      if (!callIn.isConnected()) callIn.callIn(host, port);
    });
    callInTimer.start(1000);
    out << "CALL-IN " << target << Qt::endl;
  }

  // Ctrl-C and TERM end the event loop so that the image gets saved.
  if (::pipe(g_signalPipe) == 0) {
    // If pipe() fails, no handlers are installed: Ctrl-C then kills the process with its default
    // action and the image is not saved.
    auto* n = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(n, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
  }
  // Returns once the signal notifier calls quit; the cleanup below depends on this normal return.
  const int rc = app.exec();
  // The symbolic link made at start is removed so it does not point at a vanished pseudo-terminal.
  if (p.isSet(optLink)) QFile::remove(p.value(optLink));
  if (!image.isEmpty()) {
    QString err;
    // A failed save overrides the event loop's return code with 1.
    if (!sim.saveImage(image, &err)) {
      QTextStream(stderr) << "orvane-panel-sim: cannot save " << image << ": " << err << Qt::endl;
      return 1;
    }
  }
  return rc;
}
