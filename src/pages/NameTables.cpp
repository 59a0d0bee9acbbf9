#include "pages/NameTables.h"

// The tables are inline in the header so that every library can read them.
