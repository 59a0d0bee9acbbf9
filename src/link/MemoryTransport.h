#pragma once
// An in-memory medium for tests and tools: every complete frame written is
// handed to a responder, whose answer arrives as received bytes on the next
// turn of the event loop (never inside write()).
#include <QList>
#include <functional>

#include "link/Transport.h"

namespace orvane {

class MemoryTransport : public Transport {
  Q_OBJECT
 public:
  // Gets the frame text as written; returns the bytes the far end sends back
  // (empty: silence).
  using Responder = std::function<QByteArray(const QByteArray& frameText)>;

  explicit MemoryTransport(QObject* parent = nullptr) : Transport(parent) {}

  void setResponder(Responder responder) { m_responder = std::move(responder); }
  // Replies used in turn before the responder is asked (one per frame).
  void queueReply(const QByteArray& reply) { m_queued << reply; }
  void setRules(const ExchangeRules& rules) { m_rules = rules; }
  void setOpenFails(bool fails) { m_openFails = fails; }
  // Delivers bytes as if the far end had sent them now.
  void inject(const QByteArray& bytes);

  // Frames written so far (each a whole frame text).
  const QList<QByteArray>& frames() const { return m_frames; }
  // Everything written, as one stream.
  const QByteArray& written() const { return m_written; }
  void clearLog() {
    m_frames.clear();
    m_written.clear();
  }

  QString name() const override { return QStringLiteral("memory"); }
  bool open() override;
  void close() override { m_open = false; }
  bool isOpen() const override { return m_open; }
  bool write(const QByteArray& bytes) override;
  void purge() override {}
  ExchangeRules rules() const override { return m_rules; }

 private:
  Responder m_responder;
  QList<QByteArray> m_queued;
  QList<QByteArray> m_frames;
  QByteArray m_written;
  QByteArray m_partial;
  ExchangeRules m_rules;
  bool m_open = false;
  bool m_openFails = false;
};

}  // namespace orvane
