/*
 * Holds the process-wide shell pointer together with a quiet default, the table of right column
 * names, and the property that marks transfer controls. shell() returns the installed services or
 * the static default, so callers never get null.
 */
#include "platform/ShellServices.h"

#include <QVariant>

namespace orvane {

namespace {
ShellServices& quiet() {
  static ShellServices s;
  return s;
}
ShellServices* g_shell = nullptr;
}  // namespace

namespace {
// The table is indexed by int(Right), so its order must match the enum; it holds twenty names, one
// for each of the RightCount rights.
const char* const kRightColumns[RightCount] = {
    "CUSTOMERS", "STATUS", "PARAMETERS", "TIMES", "ZONES", "CODES", "PGM",
    "PHONES", "ENCODER", "DOWNLOAD", "EVENTS", "USERS", "COMMUNICATION", "STATIONS",
    "TEMPLATES", "GPRS", "EVENTSPHONES", "CARDREADERS", "WIRELESS", "POWERSUPPLIES"};
constexpr const char* kRoleProperty = "orvaneTransferRole";
}  // namespace

QString rightColumn(Right right) { return QString::fromLatin1(kRightColumns[int(right)]); }

const std::array<Right, RightCount>& allRights() {
  static const std::array<Right, RightCount> all = [] {
    std::array<Right, RightCount> a{};
    for (int i = 0; i < RightCount; ++i) a[i] = Right(i);
    return a;
  }();
  return all;
}

void OperatorRights::setOperator(qint64 accessId, const QString& userName, bool administrator) {
  m_accessId = accessId;
  m_userName = userName;
  m_administrator = administrator;
}

void markTransferControl(QObject* control, TransferRole role) {
  // The role is stored plus one, so an unmarked control, whose property reads 0, is told apart
  // from Transfer, which is role 0.
  if (control) control->setProperty(kRoleProperty, int(role) + 1);
}

bool transferRole(const QObject* control, TransferRole* role) {
  if (!control) return false;
  const int v = control->property(kRoleProperty).toInt();
  if (v <= 0) return false;
  // role may be null when the caller only asks whether the control is marked.
  if (role) *role = TransferRole(v - 1);
  return true;
}

ShellServices& shell() { return g_shell ? *g_shell : quiet(); }

ShellServices* setShell(ShellServices* services) {
  ShellServices* old = g_shell;
  g_shell = services;
  return old;
}

}  // namespace orvane
