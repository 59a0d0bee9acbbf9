#include "domain/NameTables.h"

// The tables are inline in the header; this unit checks it compiles on its own.
