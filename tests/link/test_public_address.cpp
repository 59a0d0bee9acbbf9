// The public-address lookup against what-is-my-address peers.
#include <gtest/gtest.h>

#include "AddressSim.h"
#include "link/PublicAddress.h"

using namespace orvane;
using orvane::sim::AddressSim;
using Shape = AddressSim::Shape;

// Each row sets how the three simulated services answer, then checks the address and how many
// requests each service got: the lookup asks them in order, stops at the first plain address, and
// also stops at a page that lacks its label, so later services go unasked.
TEST(PublicAddressTest, AsksTheServicesInOrderAndTakesOnlyAnAddress) {
  const struct {
    const char* name;
    Shape s1, s2, s3;
    std::optional<QString> address;
    int asked1, asked2, asked3;
  } cases[] = {
      {"first answers", Shape::Plain, Shape::Html, Shape::Plain, QStringLiteral("203.0.113.7"), 1, 0, 0},
      {"first fails, page of the second", Shape::NotFound, Shape::Html, Shape::Plain, QStringLiteral("203.0.113.7"), 1, 1, 0},
      {"version 1.0 counts as failed", Shape::Http10, Shape::Silent, Shape::Plain, QStringLiteral("203.0.113.7"), 1, 1, 1},
      {"garbage is no address", Shape::Garbage, Shape::NotFound, Shape::Plain, QStringLiteral("203.0.113.7"), 1, 1, 1},
      {"empty body is no address", Shape::EmptyBody, Shape::NotFound, Shape::EmptyBody, std::nullopt, 1, 1, 1},
      {"page without its label ends the lookup", Shape::NotFound, Shape::HtmlWithoutLabel, Shape::Plain, std::nullopt, 1, 1, 0},
  };
  for (const auto& c : cases) {
    AddressSim a1, a2, a3;
    // Each case gets fresh simulators, so the request counts start at zero.
    ASSERT_TRUE(a1.listen() && a2.listen() && a3.listen());
    a1.setShape(c.s1);
    a2.setShape(c.s2);
    a3.setShape(c.s3);
    PublicAddressServices services;
    services.urls = {a1.url(), a2.url(), a3.url()};
    EXPECT_EQ(GetExternalIP(services, 5000), c.address) << c.name;
    EXPECT_EQ(a1.requests(), c.asked1) << c.name;
    EXPECT_EQ(a2.requests(), c.asked2) << c.name;
    EXPECT_EQ(a3.requests(), c.asked3) << c.name;
  }
}

TEST(PublicAddressTest, RequestIsOnePlainGetAndAClosedPortFails) {
  AddressSim a;
  ASSERT_TRUE(a.listen());
  // Every expected request carries the simulator's own loopback port in its Host header.
  const QByteArray host = "127.0.0.1:" + QByteArray::number(a.port());
  const struct {
    QString url;
    QByteArray request;
  } requests[] = {
      {a.url(), "GET /ip HTTP/1.0 \r\nHost: " + host + "\r\n\r\n"},
      {a.url() + QStringLiteral("?format=text"), "GET /ip?format=text HTTP/1.0 \r\nHost: " + host + "\r\n\r\n"},
      {QStringLiteral("http://") + QString::fromLatin1(host), "GET / HTTP/1.0 \r\nHost: " + host + "\r\n\r\n"},
  };
  // Each URL must become one HTTP/1.0 GET with its path and query kept, "/" when the URL has no
  // path, and only a Host header.
  for (const auto& r : requests) {
    ASSERT_TRUE(HttpGet(r.url, 5000).has_value()) << r.url.toStdString();
    EXPECT_EQ(a.lastRequest(), r.request);
  }
  // A URL holding a line break and another header line gets no reply, and neither does a port
  // nobody listens on.
  EXPECT_FALSE(HttpGet(a.url() + QStringLiteral(" x\r\nEvil: 1"), 2000).has_value());
  EXPECT_FALSE(HttpGet(QStringLiteral("http://127.0.0.1:1/none"), 2000).has_value());
  // Three parts, a part above 255, letters, surrounding blanks or line ends, and the empty string
  // are rejected, while all-zero parts pass.
  for (const char* bad : {"1.2.3", "1.2.3.256", "a.b.c.d", " 1.2.3.4", "1.2.3.4\r\n", ""})
    EXPECT_FALSE(isDottedIPv4(QString::fromLatin1(bad))) << bad;
  EXPECT_TRUE(isDottedIPv4(QStringLiteral("0.0.0.0")));
}
