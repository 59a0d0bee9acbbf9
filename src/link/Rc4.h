#pragma once
// The RC4 stream cipher as published (key scheduling over a 256-byte state,
// then the keystream XORed with the data). The cloud relay's envelope is
// enciphered with it; both directions are the same operation.
#include <QByteArray>

namespace orvane {

// The result has the length of data; the cipher state is wiped afterwards.
// An empty key gives data unchanged.
QByteArray rc4(const QByteArray& key, const QByteArray& data);

// The keystream alone, skipping the first `offset` bytes (test vectors).
QByteArray rc4Keystream(const QByteArray& key, int offset, int length);

}  // namespace orvane
