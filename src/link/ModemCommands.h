#pragma once
// AT commands on the link's serial medium, shared by the PSTN modem and the
// GSM modem, and the checks that keep outside text out of a command line.
#include <QByteArray>
#include <QString>

#include "link/Link.h"

namespace orvane {

// Pauses 300 ms, writes cmd followed by CR LF and waits up to timeoutMs for
// the answer (FReply then holds it) within bounds. A closed medium gives
// wrCancelled.
WaitResult SendAT(Link& link, int timeoutMs, const QByteArray& cmd, const ReplyBounds& bounds = {});

// The answer, without blanks and line ends around it, is exactly "OK".
bool replyIsOk(const QByteArray& reply);

// A number that may go into ATDT, ATD...; or AT+CMGS="...": digits and the
// dialling pause ",", with an optional leading "+"; at least one digit.
bool isDialNumber(const QString& number);

// The number dialled for a phone as people write it: the separators between
// its digits (blanks, '-', '(', ')', '.', '/'), which modems ignore, are
// dropped. Empty when what remains is not a dial number (isDialNumber).
QString dialNumber(const QString& typed);

// Text that may follow an AT+CMGS prompt: at most 160 characters, none of
// them a control character (CR, Ctrl+Z or ESC would end or cut the message).
bool isSmsText(const QString& text);

}  // namespace orvane
