#include "platform/ui/PageFrame.h"

#include <QVariant>

#include "platform/ui/FrameBuilder.h"

namespace orvane {

namespace {
constexpr const char* kCustomerProperty = "orvaneFollowsCustomer";
}

void markCustomerControl(QWidget* control) {
  if (control) control->setProperty(kCustomerProperty, true);
}

bool isCustomerControl(const QWidget* control) { return control && control->property(kCustomerProperty).toBool(); }

void applyPageRules(PageFrame* page) {
  if (!page) return;
  ui::bindRowCaptions(page);
  ui::typedNumbersEndTheirEdit(page);
}

QList<LockedControl> PageFrame::transferControls() const {
  QList<LockedControl> out;
  for (QObject* o : findChildren<QObject*>()) {
    TransferRole role;
    if (transferRole(o, &role)) out.append({o, role});
  }
  return out;
}

QList<QWidget*> PageFrame::customerControls() const {
  QList<QWidget*> out;
  for (QWidget* w : findChildren<QWidget*>())
    if (isCustomerControl(w)) out << w;
  return out;
}

}  // namespace orvane
