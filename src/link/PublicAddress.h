#pragma once
// The workstation's public IPv4 address, asked of three what-is-my-address
// web services in turn (their addresses are settings). Service 1 and 3
// answer with the address as the last line; service 2 with an HTML page
// holding "Current IP Address: <address></body>". A service whose request
// fails, or whose answer is not a dotted IPv4 address, counts as failed and
// the next one is asked; a service-2 page without its markers ends the
// lookup at once.
//
// One plain HTTP/1.0 GET each, on the GUI thread; the window stays
// responsive while a request waits (at most readTimeoutMs per read).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvane {

struct PublicAddressServices {
  QStringList urls = {QStringLiteral("http://api.ipify.org/"), QStringLiteral("http://checkip.dyndns.org/"),
                      QStringLiteral("http://ipecho.net/plain")};
};

// One GET; the whole response (headers included) when it holds
// "HTTP/1.1 200", nullopt otherwise. The request names the path with its
// query, and the Host header is the URL's text between "//" and the path
// (a port included when the URL carries one).
std::optional<QByteArray> HttpGet(const QString& url, int readTimeoutMs = 20000);

// Dotted IPv4 text: four decimal numbers 0..255.
bool isDottedIPv4(const QString& text);

std::optional<QString> GetExternalIP(const PublicAddressServices& services, int readTimeoutMs = 20000);

}  // namespace orvane
