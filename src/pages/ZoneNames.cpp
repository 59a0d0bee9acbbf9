// The zone name tables are inline (ZoneNames.h) so that every library can use
// them; this unit checks the header compiles on its own.
#include "pages/ZoneNames.h"
