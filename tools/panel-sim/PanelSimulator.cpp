/*
 * Plays the panel's end of the serial exchange. A request arrives as frame text, and receiveFrame
 * parses it and checks it. It handles Repeat and Disconnect itself and sends every other command
 * through a table of handlers, from which transmit builds the answer frame while injecting the
 * configured faults. The state lives in a 64 KiB memory, a set of pages each split into fixed-size
 * parts, a login flag, read and write cursors for paged transfers, the last answer, and a log.
 * ReadPage or WritePage must come before the matching NextPart command. When login is required,
 * Login must come first. Handlers call locking accessors while receiveFrame already holds m_mutex,
 * so the same thread takes that lock again.
 */
#include "PanelSimulator.h"

#include <QFile>
#include <QSaveFile>

#include "link/FrameCodec.h"

namespace orvane::sim {

namespace {

// Casting to unsigned keeps bytes of 0x80 and above from turning negative before they are shifted
// or compared.
std::uint8_t byteAt(const QByteArray& b, int i) { return static_cast<std::uint8_t>(b.at(i)); }

// Reads a big-endian 16-bit value. For example, the bytes 0x47 0x30 give 0x4730.
std::uint16_t word(const QByteArray& b, int i) {
  return static_cast<std::uint16_t>((byteAt(b, i) << 8) | byteAt(b, i + 1));
}

// Pads to the given number of uppercase hex digits. For example, hexText(5, 2) gives "0x05" and
// hexText(0x1500, 4) gives "0x1500".
QString hexText(int v, int digits) {
  return QStringLiteral("0x") + QString::number(v, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}
QString hex4(int v) { return hexText(v, 4); }

// An acknowledgement is an answer body of the single byte cmd::Ack.
QByteArray ack() { return QByteArray(1, static_cast<char>(cmd::Ack)); }

}  // namespace

// Names the commands the log knows. Any other byte is shown in hex, so 0x99 appears as "0x99".
QString commandName(std::uint8_t c) {
  switch (c) {
    case cmd::Login: return QStringLiteral("Login");
    case cmd::LoginCallbackBypass: return QStringLiteral("LoginCallbackBypass");
    case cmd::ReadMemory: return QStringLiteral("ReadMemory");
    case cmd::WriteMemory: return QStringLiteral("WriteMemory");
    case cmd::ReadPage: return QStringLiteral("ReadPage");
    case cmd::ReadNextPart: return QStringLiteral("ReadNextPart");
    case cmd::WritePage: return QStringLiteral("WritePage");
    case cmd::WriteNextPart: return QStringLiteral("WriteNextPart");
    case cmd::ReadSystemInfo: return QStringLiteral("ReadSystemInfo");
    case cmd::ReadWirelessStates: return QStringLiteral("ReadWirelessStates");
    case cmd::ReadPowerSupplyStatus: return QStringLiteral("ReadPowerSupplyStatus");
    case cmd::ArmPartition: return QStringLiteral("ArmPartition");
    case cmd::SetPanelClock: return QStringLiteral("SetPanelClock");
    case cmd::ReadEventsAll: return QStringLiteral("ReadEventsAll");
    case cmd::ReadEventsFromDate: return QStringLiteral("ReadEventsFromDate");
    case cmd::ReadEventsNext: return QStringLiteral("ReadEventsNext");
    case cmd::DeleteEventLog: return QStringLiteral("DeleteEventLog");
    case cmd::ResetModule: return QStringLiteral("ResetModule");
    case cmd::RestoreFactorySettings: return QStringLiteral("RestoreFactorySettings");
    case cmd::DeleteWirelessPeripherals: return QStringLiteral("DeleteWirelessPeripherals");
    case cmd::RestoreWirelessDefaults: return QStringLiteral("RestoreWirelessDefaults");
    case cmd::Repeat: return QStringLiteral("Repeat");
    case cmd::Disconnect: return QStringLiteral("Disconnect");
    default: return hexText(c, 2);
  }
}


// Memory starts as all zeros. The Access page must be defined before the code setters below,
// because they write into its first part.
PanelSimulator::PanelSimulator() : m_memory(MemorySize, '\0') {
  m_clock.start();
  // The pages of the panel and how each is split on the wire.
  definePage(page::Status, {70, 30}, true, false);
  // Each list gives the byte sizes of a page's parts on the wire. For example, Status travels as
  // 70 then 30 bytes. Status is read-only, and ZoneBypass (defined below) is write-only.
  definePage(page::Parameters1, {28}, true, true);
  definePage(page::Times, {11}, true, true);
  definePage(page::Pgm, {54}, true, true);
  definePage(page::Phones, {70, 47}, true, true);
  definePage(page::Encoder, {70, 52}, true, true);
  definePage(page::Access, {11}, true, true);
  definePage(page::Parameters2, {1}, true, true);
  // The four schedule pages take the consecutive numbers that start at page::Schedule1.
  for (int p = 0; p < 4; ++p) definePage(static_cast<std::uint8_t>(page::Schedule1 + p), {56}, true, true);
  definePage(page::ZoneBypass, {70, 10}, false, true);
  // A factory panel: default codes, no callback code, 8 rings, and the
  // zone numbering map 1..80 at 0x1500.
  setPanelCode(0x4730);
  // Access part 0 holds the panel code at bytes 0-2, the access code at bytes 3-5, the callback
  // code at bytes 6-8, and the ring count at byte 10.
  setAccessCode(0x8152);
  // No callback code fills bytes 6-8 with 0xFF, and callbackCode() reads that as none.
  setCallbackCode(std::nullopt);
  m_pages[page::Access].parts[0][10] = 8;
  QByteArray map(80, '\0');
  // Entry i holds i + 1, so the byte at 0x1500 is 1 and the byte at 0x154F is 80.
  for (int i = 0; i < 80; ++i) map[i] = static_cast<char>(i + 1);
  setMemory(0x1500, map);
  installBuiltins();
}

void PanelSimulator::installBuiltins() {
  using S = PanelSimulator;
  // Login bodies carry the codes, so the log shows only the command name instead of the bytes.
  auto codeMasked = [](const QByteArray& body) {
    return commandName(byteAt(body, 0)) + QStringLiteral(" (codes ****)");
  };
  m_commands[cmd::Login] = {[](S& s, const QByteArray& b) { return s.handleLogin(b); }, codeMasked};
  m_commands[cmd::LoginCallbackBypass] = {[](S& s, const QByteArray& b) { return s.handleLogin(b); }, codeMasked};
  m_commands[cmd::ReadMemory] = {
      [](S& s, const QByteArray& b) { return s.handleReadMemory(b); },
      [](const QByteArray& b) {
        // The size check comes first because word(b, 1) and byteAt(b, 3) read up to index 3.
        if (b.size() < 4) return QStringLiteral("ReadMemory (malformed, %1 bytes)").arg(b.size());
        return QStringLiteral("ReadMemory %1, %2 bytes").arg(hex4(word(b, 1))).arg(byteAt(b, 3));
      }};
  m_commands[cmd::WriteMemory] = {
      [](S& s, const QByteArray& b) { return s.handleWriteMemory(b); },
      [](const QByteArray& b) {
        if (b.size() < 4) return QStringLiteral("WriteMemory (malformed, %1 bytes)").arg(b.size());
        return QStringLiteral("WriteMemory %1, %2 bytes").arg(hex4(word(b, 1))).arg(byteAt(b, 3));
      }};
  m_commands[cmd::ReadPage] = {
      [](S& s, const QByteArray& b) { return s.handleReadPage(b); },
      [](const QByteArray& b) {
        return b.size() == 2 ? QStringLiteral("ReadPage %1").arg(byteAt(b, 1))
                             : QStringLiteral("ReadPage (malformed, %1 bytes)").arg(b.size());
      }};
  m_commands[cmd::ReadNextPart] = {[](S& s, const QByteArray& b) { return s.handleReadNextPart(b); },
                                   [](const QByteArray&) { return QStringLiteral("ReadNextPart"); }};
  m_commands[cmd::WritePage] = {
      [](S& s, const QByteArray& b) { return s.handleWritePage(b); },
      [](const QByteArray& b) {
        return b.size() >= 2 ? QStringLiteral("WritePage %1, %2 bytes").arg(byteAt(b, 1)).arg(b.size() - 2)
                             : QStringLiteral("WritePage (malformed)");
      }};
  m_commands[cmd::WriteNextPart] = {[](S& s, const QByteArray& b) { return s.handleWriteNextPart(b); },
                                    [](const QByteArray& b) {
                                      // qMax keeps the count at zero for a body shorter than the
                                      // command and marker bytes.
                                      return QStringLiteral("WriteNextPart, %1 bytes").arg(qMax<qsizetype>(0, b.size() - 2));
                                    }};
  // Commands the panel only acknowledges here; their own features may
  // replace these handlers.
  for (std::uint8_t c : {cmd::ArmPartition, cmd::SetPanelClock, cmd::DeleteEventLog, cmd::ResetModule,
                         cmd::RestoreFactorySettings, cmd::DeleteWirelessPeripherals, cmd::RestoreWirelessDefaults}) {
    // These handlers have no describer, so receiveFrame logs them as their name and byte count.
    m_commands[c] = {[](S&, const QByteArray&) { return std::optional<QByteArray>(ack()); }, {}};
  }
}

// Replaces any entry for the command, built-in handlers included.
void PanelSimulator::setHandler(std::uint8_t command, Handler handler, Describer describe) {
  QMutexLocker lock(&m_mutex);
  m_commands[command] = {std::move(handler), std::move(describe)};
}

// An unknown command gives an empty Handler, which callers can test as false.
PanelSimulator::Handler PanelSimulator::handler(std::uint8_t command) const {
  QMutexLocker lock(&m_mutex);
  const auto it = m_commands.constFind(command);
  return it == m_commands.constEnd() ? Handler() : it->handler;
}

PanelSimulator::Describer PanelSimulator::describer(std::uint8_t command) const {
  QMutexLocker lock(&m_mutex);
  const auto it = m_commands.constFind(command);
  return it == m_commands.constEnd() ? Describer() : it->describe;
}

// --- the exchange ------------------------------------------------------------

namespace {

// A bus power supply on its own knows the login, the status page and its
// own status, nothing of the panel's memory or commands.
bool powerSupplyAnswers(const QByteArray& body) {
  // ReadPage counts only as a two-byte request for the status page.
  switch (byteAt(body, 0)) {
    case cmd::Login:
    case cmd::LoginCallbackBypass:
    case cmd::ReadNextPart:
    case cmd::ReadPowerSupplyStatus: return true;
    case cmd::ReadPage: return body.size() == 2 && byteAt(body, 1) == page::Status;
    default: return false;
  }
}

}  // namespace

// The checks run in a fixed order: frame parse, empty body, Repeat, Disconnect, known handler,
// power-supply restriction, login. The first one that fails is logged, and the request is then
// only echoed if echo is on. The result holds the optional echo followed by the optional answer
// frame.
QList<Transmission> PanelSimulator::receiveFrame(const QByteArray& frameText) {
  QMutexLocker lock(&m_mutex);
  QByteArray data;
  // An unreadable frame does not go through transmit, so it uses up no reply number.
  if (!ParseReply(data, frameText)) {
    addLog(0, QStringLiteral("unreadable frame or wrong check bytes (%1 characters)").arg(frameText.size()), false);
    return m_faults.echo ? QList<Transmission>{{frameText, 0}} : QList<Transmission>{};
  }
  // The last two bytes are the check bytes, the same two that transmit appends and fills with
  // AddChecksum.
  const QByteArray body = data.left(data.size() - 2);
  if (body.isEmpty()) {
    addLog(0, QStringLiteral("empty frame"), false);
    return transmit(frameText, std::nullopt);
  }
  const std::uint8_t c = byteAt(body, 0);
  // Repeat bypasses the table and the login gate. With no earlier answer it gets nothing, and the
  // log marks it unanswered.
  if (body.size() == 1 && c == cmd::Repeat) {
    addLog(c, QStringLiteral("Repeat"), m_lastAnswer.has_value());
    return transmit(frameText, m_lastAnswer);
  }
  // Clearing both cursors means a NextPart request after Disconnect gets no answer until a new
  // ReadPage or WritePage arrives.
  if (body.size() == 1 && c == cmd::Disconnect) {
    m_loggedIn = false;
    m_readPage = m_writePage = -1;
    addLog(c, QStringLiteral("Disconnect"), false);
    return transmit(frameText, std::nullopt);
  }
  const auto it = m_commands.constFind(c);
  // The description is built before the checks, so even refused requests are logged with their
  // details.
  const QString what = it != m_commands.constEnd() && it->describe
                           ? it->describe(body)
                           : commandName(c) + QStringLiteral(" (%1 bytes)").arg(body.size());
  if (it == m_commands.constEnd() || !it->handler) {
    addLog(c, what + QStringLiteral(": not understood"), false);
    return transmit(frameText, std::nullopt);
  }
  // A panel forced to the power-supply letter refuses most commands even after login.
  if (m_identity.forcedLetter == login::PowerSupply && !powerSupplyAnswers(body)) {
    addLog(c, what + QStringLiteral(": not answered by a power supply"), false);
    return transmit(frameText, std::nullopt);
  }
  // The login gate applies only when setRequireLogin(true) was called. Both login forms always
  // pass it.
  if (m_requireLogin && !m_loggedIn && c != cmd::Login && c != cmd::LoginCallbackBypass) {
    addLog(c, what + QStringLiteral(": not logged in"), false);
    return transmit(frameText, std::nullopt);
  }
  // Copying the handler keeps the callable alive even if it replaces table entries through
  // setHandler while it runs.
  const Handler handler = it->handler;
  const std::optional<QByteArray> answer = handler(*this, body);
  addLog(c, what, answer.has_value());
  // Only answered requests replace the last answer, so a Repeat after an unanswered request
  // resends the answer before it.
  if (answer) m_lastAnswer = answer;
  return transmit(frameText, answer);
}

// m_replyNo numbers only answers, and the first answer after setFaults is number 1. The drop,
// short, corrupt and late faults are chosen by that number.
QList<Transmission> PanelSimulator::transmit(const QByteArray& requestText, const std::optional<QByteArray>& answer) {
  QList<Transmission> out;
  if (m_faults.echo) out.append({requestText, 0});
  if (!answer) return out;
  const int n = ++m_replyNo;
  // A dropped answer still takes its number, so later fault numbers are not shifted.
  if (m_faults.dropAll || m_faults.drop.contains(n)) return out;
  QByteArray body = *answer;
  if (m_faults.shortAll || m_faults.shortReply.contains(n))
    body.chop(qBound(qsizetype(0), qsizetype(m_faults.shortBy), body.size() - 1));
  QByteArray data = body;
  data.append(2, '\0');
  AddChecksum(data);
  // Flipping the lowest bit of the last check byte makes the frame fail its checksum on the
  // receiving side.
  if (m_faults.corruptAll || m_faults.corrupt.contains(n)) data[data.size() - 1] = static_cast<char>(data.back() ^ 0x01);
  FrameLines lines{QByteArrayLiteral("(")};
  BytesToHexLines(data, lines);
  lines.append(QByteArrayLiteral(")"));
  // Only a late answer carries a delay. Every other transmission goes out at once, with delay 0.
  const int delay = (m_faults.lateAll || m_faults.late.contains(n)) ? m_faults.lateMs : 0;
  out.append({JoinLines(lines), delay});
  return out;
}

// --- built-in commands --------------------------------------------------------

std::optional<QByteArray> PanelSimulator::handleLogin(const QByteArray& body) {
  const std::uint8_t c = byteAt(body, 0);
  // Login is the command byte plus the access code, 3 bytes. The bypass form adds the callback
  // code, 5 bytes. Any other length gets no answer.
  if (body.size() != (c == cmd::Login ? 3 : 5)) return std::nullopt;
  std::uint8_t letter = login::Granted;
  // A forced letter skips the code checks entirely.
  if (m_identity.forcedLetter) {
    letter = *m_identity.forcedLetter;
  } else if (word(body, 1) != accessCode()) {
    letter = login::WrongCode;
  } else if (m_identity.callbackEnabled) {
    const auto bypass = callbackCode();
    // With call-back on, only a bypass login carrying the set callback code is granted. If no
    // callback code is stored, every correct login gets the Callback letter.
    letter = (c == cmd::LoginCallbackBypass && bypass && word(body, 3) == *bypass) ? login::Granted : login::Callback;
  }
  // A granted reply has the letter, the panel code (high byte then low), two spare bytes, the date
  // bytes, the firmware byte, and a model byte if one is set.
  QByteArray reply(1, static_cast<char>(letter));
  switch (letter) {
    case login::Granted: {
      const std::uint16_t code = panelCode();
      reply.append(static_cast<char>(code >> 8));
      reply.append(static_cast<char>(code & 0xFF));
      reply.append(static_cast<char>(m_identity.spare[0]));
      reply.append(static_cast<char>(m_identity.spare[1]));
      for (auto d : m_identity.date) reply.append(static_cast<char>(d));
      reply.append(static_cast<char>(m_identity.firmware));
      if (m_identity.model) reply.append(static_cast<char>(*m_identity.model));
      m_loggedIn = true;
      break;
    }
    case login::PowerSupply:
      reply.append(static_cast<char>(m_identity.powerSupplyMajor));
      reply.append(static_cast<char>(m_identity.powerSupplyMinor));
      m_loggedIn = true;
      break;
    // Wrong code, Callback or any other letter leaves the panel logged out.
    default:
      m_loggedIn = false;
      break;
  }
  return reply;
}

std::optional<QByteArray> PanelSimulator::handleReadMemory(const QByteArray& body) {
  if (body.size() != 4) return std::nullopt;
  const int length = byteAt(body, 3);
  // Lengths run from 1 to MaxBlock. memory() wraps the address, so a read past the top continues
  // from address 0.
  if (length < 1 || length > MaxBlock) return std::nullopt;
  return memory(word(body, 1), length);
}

std::optional<QByteArray> PanelSimulator::handleWriteMemory(const QByteArray& body) {
  if (body.size() < 4) return std::nullopt;
  const int length = byteAt(body, 3);
  // The body must hold exactly as many data bytes as its length byte says.
  if (length < 1 || length > MaxBlock || body.size() != 4 + length) return std::nullopt;
  setMemory(word(body, 1), body.mid(4));
  return ack();
}

std::optional<QByteArray> PanelSimulator::handleReadPage(const QByteArray& body) {
  if (body.size() != 2) return std::nullopt;
  const std::uint8_t number = byteAt(body, 1);
  const Page* p = findPage(number);
  if (!p || !p->readable) return std::nullopt;
  // Reading restarts the cursor at part 1, so a second ReadPage begins the page again.
  m_readPage = number;
  m_readPart = 1;
  return p->parts.value(0);
}

std::optional<QByteArray> PanelSimulator::handleReadNextPart(const QByteArray& body) {
  if (body.size() != 1 || m_readPage < 0) return std::nullopt;
  const Page* p = findPage(static_cast<std::uint8_t>(m_readPage));
  // Pages with a single part, such as Times, never answer ReadNextPart.
  if (!p || p->parts.size() < 2) return std::nullopt;
  // Past the last part: the request is a retry whose answer was lost (the
  // status poll asks again with 0x57 itself), so the last part comes again.
  if (m_readPart >= p->parts.size()) return p->parts.last();
  return p->parts.at(m_readPart++);
}

std::optional<QByteArray> PanelSimulator::handleWritePage(const QByteArray& body) {
  if (body.size() < 2) return std::nullopt;
  const std::uint8_t number = byteAt(body, 1);
  Page* p = findPage(number);
  if (!p || !p->writable) return std::nullopt;
  const QByteArray data = body.mid(2);
  if (data.size() != p->sizes.value(0)) return std::nullopt;  // the panel takes whole parts only
  p->parts[0] = data;
  // Writing restarts the write cursor at part 1 for the following WriteNextPart requests.
  m_writePage = number;
  m_writePart = 1;
  return ack();
}

std::optional<QByteArray> PanelSimulator::handleWriteNextPart(const QByteArray& body) {
  // The second byte must be the next-part marker, and the data begins at byte 2.
  if (body.size() < 2 || byteAt(body, 1) != cmd::NextPartMarker || m_writePage < 0) return std::nullopt;
  Page* p = findPage(static_cast<std::uint8_t>(m_writePage));
  // Unlike reading, a part beyond the last one is refused rather than repeated.
  if (!p || m_writePart >= p->sizes.size()) return std::nullopt;
  const QByteArray data = body.mid(2);
  if (data.size() != p->sizes.at(m_writePart)) return std::nullopt;
  p->parts[m_writePart++] = data;
  return ack();
}

// --- identity and codes --------------------------------------------------------

Identity PanelSimulator::identity() const {
  QMutexLocker lock(&m_mutex);
  return m_identity;
}

void PanelSimulator::setIdentity(const Identity& id) {
  QMutexLocker lock(&m_mutex);
  m_identity = id;
}

// The three code getters read the Access part layout set up in the constructor: big-endian pairs
// at bytes 0, 3 and 6.
std::uint16_t PanelSimulator::panelCode() const {
  QMutexLocker lock(&m_mutex);
  return word(findPage(page::Access)->parts[0], 0);
}

std::uint16_t PanelSimulator::accessCode() const {
  QMutexLocker lock(&m_mutex);
  return word(findPage(page::Access)->parts[0], 3);
}

std::optional<std::uint16_t> PanelSimulator::callbackCode() const {
  QMutexLocker lock(&m_mutex);
  const QByteArray& b = findPage(page::Access)->parts[0];
  // The 0xFF that setCallbackCode writes at byte 8 marks "no callback code".
  if (byteAt(b, 8) == 0xFF) return std::nullopt;
  return word(b, 6);
}

// Does not lock, so callers hold m_mutex. The byte after each code pair is set to 0, which keeps
// byte 8 away from the 0xFF "none" mark.
void PanelSimulator::putCode(int offset, std::uint16_t code) {
  QByteArray& b = m_pages[page::Access].parts[0];
  b[offset] = static_cast<char>(code >> 8);
  b[offset + 1] = static_cast<char>(code & 0xFF);
  b[offset + 2] = 0;
}

void PanelSimulator::setPanelCode(std::uint16_t code) {
  QMutexLocker lock(&m_mutex);
  putCode(0, code);
}

void PanelSimulator::setAccessCode(std::uint16_t code) {
  QMutexLocker lock(&m_mutex);
  putCode(3, code);
}

void PanelSimulator::setCallbackCode(std::optional<std::uint16_t> code) {
  QMutexLocker lock(&m_mutex);
  if (code) {
    putCode(6, *code);
  } else {
    QByteArray& b = m_pages[page::Access].parts[0];
    b[6] = b[7] = b[8] = static_cast<char>(0xFF);
  }
}

bool PanelSimulator::loggedIn() const {
  QMutexLocker lock(&m_mutex);
  return m_loggedIn;
}

void PanelSimulator::setRequireLogin(bool on) {
  QMutexLocker lock(&m_mutex);
  m_requireLogin = on;
}

// --- memory and pages -----------------------------------------------------------

QByteArray PanelSimulator::memory(int address, int length) const {
  QMutexLocker lock(&m_mutex);
  QByteArray out;
  out.reserve(length);
  // Masking with MemorySize - 1 wraps the address. With 64 KiB, reading 2 bytes at 0xFFFF gives
  // addresses 0xFFFF and then 0x0000.
  for (int i = 0; i < length; ++i) out.append(m_memory.at((address + i) & (MemorySize - 1)));
  return out;
}

void PanelSimulator::setMemory(int address, const QByteArray& bytes) {
  QMutexLocker lock(&m_mutex);
  for (int i = 0; i < bytes.size(); ++i) m_memory[(address + i) & (MemorySize - 1)] = bytes.at(i);
}

void PanelSimulator::fillMemory(std::uint8_t value) {
  QMutexLocker lock(&m_mutex);
  // Only the flat memory is filled. Pages keep their contents.
  m_memory.fill(static_cast<char>(value));
}

// Does not lock, so every caller holds m_mutex first.
PanelSimulator::Page* PanelSimulator::findPage(std::uint8_t number) {
  auto it = m_pages.find(number);
  return it == m_pages.end() ? nullptr : &it.value();
}

const PanelSimulator::Page* PanelSimulator::findPage(std::uint8_t number) const {
  auto it = m_pages.constFind(number);
  return it == m_pages.constEnd() ? nullptr : &it.value();
}

QList<QByteArray> PanelSimulator::pageParts(std::uint8_t number) const {
  QMutexLocker lock(&m_mutex);
  const Page* p = findPage(number);
  return p ? p->parts : QList<QByteArray>{};
}

// Joins the parts in order. For example, Status comes back as 100 bytes.
QByteArray PanelSimulator::page(std::uint8_t number) const {
  QByteArray all;
  for (const auto& part : pageParts(number)) all += part;
  return all;
}

// Cuts the input at the part sizes, pads short input with zeros and ignores extra bytes. For
// example, 80 bytes for Status give part 0 as 70 bytes and part 1 as 10 bytes plus 20 zeros. An
// unknown page number changes nothing.
void PanelSimulator::setPage(std::uint8_t number, const QByteArray& bytes) {
  QMutexLocker lock(&m_mutex);
  Page* p = findPage(number);
  if (!p) return;
  int offset = 0;
  for (int i = 0; i < p->sizes.size(); ++i) {
    QByteArray part = bytes.mid(offset, p->sizes[i]);
    part.append(p->sizes[i] - part.size(), '\0');
    p->parts[i] = part;
    offset += p->sizes[i];
  }
}

// Defining a page again replaces it with zeroed parts of the new sizes.
void PanelSimulator::definePage(std::uint8_t number, const QList<int>& partSizes, bool readable, bool writable) {
  QMutexLocker lock(&m_mutex);
  Page p;
  p.sizes = partSizes;
  p.readable = readable;
  p.writable = writable;
  for (int size : partSizes) p.parts.append(QByteArray(size, '\0'));
  m_pages[number] = p;
}

// The image is the memory followed, for each page, by its number, its part count, and each part as
// a length byte plus its bytes. QSaveFile replaces the target only when commit succeeds.
bool PanelSimulator::saveImage(const QString& path, QString* error) const {
  QMutexLocker lock(&m_mutex);
  QByteArray out = m_memory;
  for (auto it = m_pages.constBegin(); it != m_pages.constEnd(); ++it) {
    out.append(static_cast<char>(it.key()));
    out.append(static_cast<char>(it->parts.size()));
    for (const auto& part : it->parts) {
      out.append(static_cast<char>(part.size()));
      out.append(part);
    }
  }
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}

// Reads the layout that saveImage writes. A file without the full memory block is refused before
// anything changes.
bool PanelSimulator::loadImage(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  const QByteArray in = f.readAll();
  if (in.size() < MemorySize) {
    if (error) *error = QStringLiteral("image shorter than 64 KiB");
    return false;
  }
  // Parse the pages first, so a damaged file changes nothing.
  QMap<std::uint8_t, QList<QByteArray>> pages;
  int pos = MemorySize;
  while (pos < in.size()) {
    // A single stray byte at the end stops the loop, and the check after it reports the section as
    // damaged.
    if (pos + 2 > in.size()) break;
    const std::uint8_t number = byteAt(in, pos);
    const int count = byteAt(in, pos + 1);
    pos += 2;
    QList<QByteArray> parts;
    for (int i = 0; i < count; ++i) {
      if (pos >= in.size()) break;
      const int len = byteAt(in, pos++);
      if (pos + len > in.size()) break;
      parts.append(in.mid(pos, len));
      pos += len;
    }
    // A part count that promises more bytes than the file holds makes the whole load fail.
    if (parts.size() != count) {
      if (error) *error = QStringLiteral("damaged page section");
      return false;
    }
    pages[number] = parts;
  }
  if (pos != in.size()) {
    if (error) *error = QStringLiteral("damaged page section");
    return false;
  }
  QMutexLocker lock(&m_mutex);
  // Memory is replaced only after the whole file has parsed, and the lock is taken only here.
  m_memory = in.left(MemorySize);
  for (auto it = pages.constBegin(); it != pages.constEnd(); ++it) {
    Page* p = findPage(it.key());
    if (!p) continue;  // a page this simulator does not know
    // Parts are taken only when they fit the page's split.
    for (int i = 0; i < p->sizes.size() && i < it->size(); ++i)
      if (it->at(i).size() == p->sizes[i]) p->parts[i] = it->at(i);
  }
  return true;
}

// --- faults and log ---------------------------------------------------------------

void PanelSimulator::setFaults(const Faults& faults) {
  QMutexLocker lock(&m_mutex);
  m_faults = faults;
  // Resetting the counter makes the fault numbers count from the next answer.
  m_replyNo = 0;
}

Faults PanelSimulator::faults() const {
  QMutexLocker lock(&m_mutex);
  return m_faults;
}

int PanelSimulator::replyCount() const {
  QMutexLocker lock(&m_mutex);
  return m_replyNo;
}

QList<LogEntry> PanelSimulator::log() const {
  QMutexLocker lock(&m_mutex);
  return m_log;
}

void PanelSimulator::clearLog() {
  QMutexLocker lock(&m_mutex);
  m_log.clear();
}

void PanelSimulator::setLogSink(std::function<void(const LogEntry&)> sink) {
  QMutexLocker lock(&m_mutex);
  m_sink = std::move(sink);
}

void PanelSimulator::addLog(std::uint8_t command, const QString& text, bool answered) {
  // The time is measured from the m_clock started in the constructor.
  LogEntry e{m_clock.elapsed(), command, text, answered};
  m_log.append(e);
  // addLog runs under m_mutex inside receiveFrame, so the sink is called while the lock is held.
  if (m_sink) m_sink(e);
}

}  // namespace orvane::sim
