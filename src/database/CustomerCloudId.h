#pragma once
// The panel's cloud identifier: 16 hexadecimal digits, kept in lower case.
#include <QChar>
#include <QString>

namespace orvane {

// The typing filter of the cloud ID edit: control characters and the blank
// (below 0x21) and the hexadecimal digits pass; everything else is dropped.
bool cloudIdCharAllowed(QChar c);
// A pasted or typed text after the same filter, in lower case.
QString filterCloudIdText(const QString& text);
// The stored form: blanks and control characters removed, lower case.
QString normalizeCloudId(const QString& text);
// True for an empty identifier (none set) or exactly 16 hexadecimal digits
// once normalised. The customers page checks it before the row is saved;
// the cloud medium judges the stored ID by its own rule before it sends
// anything (cloud::isCloudId, link/CloudEnvelope.h: an empty ID reaches no
// relay).
bool isValidCloudId(const QString& text);

}  // namespace orvane
