// orvane-address-sim: a what-is-my-address web service on 127.0.0.1.
// Prints "URL <url>".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include "AddressSim.h"

using namespace orvane::sim;

// Exits with 2 when the port cannot be bound; otherwise prints the URL, read back from the bound
// port, and runs the event loop.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("What-is-my-address web service for trying the dynamic-IP mode."));
  p.addHelpOption();
  const QCommandLineOption optPort(QStringLiteral("port"), QStringLiteral("Port (0: any free port)."), QStringLiteral("port"), QStringLiteral("0"));
  const QCommandLineOption optShape(QStringLiteral("shape"), QStringLiteral("plain, html, empty, garbage, http10, notfound, flood (600 MB without a line end)."), QStringLiteral("shape"), QStringLiteral("plain"));
  const QCommandLineOption optAddress(QStringLiteral("address"), QStringLiteral("The address to report."), QStringLiteral("ip"), QStringLiteral("127.0.0.1"));
  p.addOptions({optPort, optShape, optAddress});
  p.process(app);
  AddressSim sim;
  const QString shape = p.value(optShape);
  // Any shape text not listed, misspelt ones included, gives Plain; HtmlWithoutLabel and Silent
  // cannot be chosen here, and flood uses the class's default size, as no option sets it.
  sim.setShape(shape == QLatin1String("html")       ? AddressSim::Shape::Html
               : shape == QLatin1String("empty")    ? AddressSim::Shape::EmptyBody
               : shape == QLatin1String("garbage")  ? AddressSim::Shape::Garbage
               : shape == QLatin1String("http10")   ? AddressSim::Shape::Http10
               : shape == QLatin1String("notfound") ? AddressSim::Shape::NotFound
               : shape == QLatin1String("flood")    ? AddressSim::Shape::Flood
                                                    : AddressSim::Shape::Plain);
  sim.setAddress(p.value(optAddress).toLatin1());
  // A port text that is not a number gives 0, so any free port.
  if (!sim.listen(static_cast<quint16>(p.value(optPort).toUInt()))) return 2;
  QTextStream(stdout) << "URL " << sim.url() << Qt::endl;
  return app.exec();
}
