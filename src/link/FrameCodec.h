#pragma once
// The panel's frame format.
//
// A frame is "(" + two upper-case hex digits per byte + ")". Its bytes are a
// body followed by two check bytes: the low byte of the sum of the body and
// the XOR of the body. Until it is sent a request is held as lines: "(", one
// line of two digits per byte, ")". These are pure functions over bytes; the
// exchange that sends them and waits for replies is orvane::Link.
//
// Building a request:
//   QByteArray data(bodyLength + 2, 0);   // fill the body
//   AddChecksum(data);
//   FrameLines lines; BytesToHexLines(data, lines);
//   lines.prepend("("); lines.append(")");
// or simply: FrameLines lines = BuildFrame(body);
#include <QByteArray>
#include <QList>
#include <cstdint>

namespace orvane {

using FrameLines = QList<QByteArray>;

// First body byte of every request (and the login reply letters).
namespace cmd {
inline constexpr std::uint8_t Login = 0x50;                  // 'P'
inline constexpr std::uint8_t LoginCallbackBypass = 0x51;    // 'Q'
inline constexpr std::uint8_t ReadMemory = 0x66;             // 'f'
inline constexpr std::uint8_t WriteMemory = 0x67;            // 'g'
inline constexpr std::uint8_t ReadPage = 0x56;               // 'V'
inline constexpr std::uint8_t ReadNextPart = 0x57;           // 'W'
inline constexpr std::uint8_t WritePage = 0x58;              // 'X'
inline constexpr std::uint8_t WriteNextPart = 0x59;          // 'Y'
inline constexpr std::uint8_t ReadSystemInfo = 0x6B;         // 'k'
inline constexpr std::uint8_t ReadWirelessStates = 0x6C;     // 'l'
inline constexpr std::uint8_t ReadPowerSupplyStatus = 0x6D;  // 'm'
inline constexpr std::uint8_t ArmPartition = 0x63;           // 'c'
inline constexpr std::uint8_t SetPanelClock = 0x61;          // 'a'
inline constexpr std::uint8_t ReadEventsAll = 0x5C;          // '\'
inline constexpr std::uint8_t ReadEventsFromDate = 0x5E;     // '^'
inline constexpr std::uint8_t ReadEventsNext = 0x5D;         // ']'
inline constexpr std::uint8_t DeleteEventLog = 0x60;
inline constexpr std::uint8_t ResetModule = 0x68;             // 'h'
inline constexpr std::uint8_t RestoreFactorySettings = 0x64;
inline constexpr std::uint8_t DeleteWirelessPeripherals = 0x69;  // 'i'
inline constexpr std::uint8_t RestoreWirelessDefaults = 0x6A;    // 'j'

// One-byte control frames.
inline constexpr std::uint8_t Ack = 0x5A;
inline constexpr std::uint8_t Repeat = 0x55;
inline constexpr std::uint8_t Disconnect = 0x5F;

// The WriteNextPart marker byte that follows the command.
inline constexpr std::uint8_t NextPartMarker = 0x01;
// Most data bytes in one ReadMemory / WriteMemory / page part.
inline constexpr int MaxBlock = 70;
}  // namespace cmd

// Login reply letters (byte 0 of the reply).
namespace login {
inline constexpr std::uint8_t Granted = 0x52;          // 'R'
inline constexpr std::uint8_t Callback = 0x53;         // 'S'
inline constexpr std::uint8_t WrongCode = 0x54;        // 'T'
inline constexpr std::uint8_t DownloadDisabled = 0x68; // 'h'
inline constexpr std::uint8_t NoCommunicator = 0x69;   // 'i'
inline constexpr std::uint8_t PowerSupply = 0x6E;      // 'n'

// What a login's answer holds, by its letter: the fewest body bytes the
// login reads of it (a panel's identity up to its firmware byte, a bus
// power supply's two version bytes); more may follow (the model byte). The
// login reading and the cloud relay both judge a login's answer by this
// table.
struct AnswerForm {
  std::uint8_t letter;
  int fewestBodyBytes;
};
inline constexpr AnswerForm AnswerForms[] = {
    {Granted, 9}, {Callback, 1}, {WrongCode, 1}, {DownloadDisabled, 1}, {NoCommunicator, 1}, {PowerSupply, 3},
};
// The most body bytes of a login's answer the relay takes: a panel's
// identity with the model byte is 10, the older 80-zone panel's up to 11.
// Its replies name no request, so a longer one cannot be told there from
// an answer to a memory read that some earlier request left behind.
inline constexpr int MostRelayedBodyBytes = 11;

// The form of a login answer beginning with that letter; null for a letter
// no login is answered with.
constexpr const AnswerForm* formOf(std::uint8_t letter) {
  for (const AnswerForm& form : AnswerForms)
    if (form.letter == letter) return &form;
  return nullptr;
}
}  // namespace login

// Page numbers of ReadPage / WritePage.
namespace page {
inline constexpr std::uint8_t Status = 0x00;
inline constexpr std::uint8_t Parameters1 = 0x01;
inline constexpr std::uint8_t Times = 0x02;
inline constexpr std::uint8_t Pgm = 0x05;
inline constexpr std::uint8_t Phones = 0x06;
inline constexpr std::uint8_t Encoder = 0x07;
inline constexpr std::uint8_t Access = 0x08;
inline constexpr std::uint8_t Parameters2 = 0x0B;
inline constexpr std::uint8_t Schedule1 = 0x0C;  // partitions 1..4: 0x0C..0x0F
inline constexpr std::uint8_t ZoneBypass = 0x10;
}  // namespace page

// Control frame texts.
inline const QByteArray AckFrame = QByteArrayLiteral("(5A5A5A)");
inline const QByteArray RepeatFrame = QByteArrayLiteral("(555555)");
inline const QByteArray DisconnectFrame = QByteArrayLiteral("(5F5F5F)");

// Writes sum8 and xor8 of data[0 .. size-3] into the last two bytes. The
// caller sizes data to body length + 2. Shorter than 2 bytes: left alone.
void AddChecksum(QByteArray& data);

// Appends one line of two upper-case hex digits per byte; no brackets.
void BytesToHexLines(const QByteArray& data, FrameLines& lines);

// Checks a received reply text; on the way decodes the digits between the
// brackets into data (check bytes included). True when exactly one "(" and
// one ")" enclose an even number (at least four) of hex digits whose last
// two bytes are the sum8 and xor8 of the bytes before them. data holds the
// decoded bytes even on a false result; read it only after a true one.
bool ParseReply(QByteArray& data, const QByteArray& reply);

// Body -> the lines of a whole frame: "(", body and check bytes, ")".
FrameLines BuildFrame(const QByteArray& body);
// The lines joined without anything between them (the frame text).
QByteArray JoinLines(const FrameLines& lines);
// Body -> the frame text.
QByteArray FrameText(const QByteArray& body);

}  // namespace orvane
