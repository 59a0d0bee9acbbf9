#pragma once
// The ways of reaching the panel: the link's chosen medium and the
// communication page's choice are the same value. A medium is known by the
// key its choice is stored under (section "Modem Settings"); the constants
// below are the media the panel session registers (link/PanelSession.cpp),
// for the few places that mean one of them. A medium of its own declares
// its value beside its class.
#include <QtGlobal>

namespace orvane {

class Medium {
 public:
  constexpr Medium() = default;
  constexpr explicit Medium(const char* key) : m_key(key) {}
  const char* key() const { return m_key; }
  friend bool operator==(const Medium& a, const Medium& b) { return qstrcmp(a.m_key, b.m_key) == 0; }

  static const Medium Modem;
  static const Medium Interface;
  static const Medium Tcp;
  static const Medium Cloud;

 private:
  const char* m_key = "";
};

inline constexpr Medium Medium::Modem{"ModemConnection"};
inline constexpr Medium Medium::Interface{"InterfaceConnection"};
inline constexpr Medium Medium::Tcp{"GPRSConnection"};
inline constexpr Medium Medium::Cloud{"CloudConnection"};

}  // namespace orvane
