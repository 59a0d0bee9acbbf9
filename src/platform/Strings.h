#pragma once
// The program's string table: every text a person reads, Greek, UTF-8.
// One header per area under platform/strings/, all gathered here, so a text
// is looked up as orvane::str::Name wherever it is shown.
#include <QString>

#include "platform/strings/StringsCommon.h"
#include "platform/strings/StringsDatabase.h"
#include "platform/strings/StringsShell.h"
#include "platform/strings/StringsLink.h"
#include "platform/strings/StringsStatus.h"
#include "platform/strings/StringsPages.h"
#include "platform/strings/StringsPeripherals.h"
#include "platform/strings/StringsCustomers.h"
#include "platform/strings/StringsZones.h"
#include "platform/strings/StringsAccess.h"
#include "platform/strings/StringsMenus.h"
#include "platform/strings/StringsSettings.h"
#include "platform/strings/StringsCommunicator.h"
#include "platform/strings/StringsMedia.h"
#include "platform/strings/StringsStations.h"
#include "platform/strings/StringsModemSettings.h"
