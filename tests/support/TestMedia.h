#pragma once
// The media the panel session registers, for links made without a session.
#include "link/PanelSession.h"

namespace orvane::test {

inline const LinkMedium* mediumOf(Medium kind) {
  static const MediumRegistry media = [] {
    MediumRegistry registry;
    PanelSession::registerMedia(registry);
    return registry;
  }();
  return media.find(kind);
}

}  // namespace orvane::test
