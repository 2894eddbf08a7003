// Compiled with the include path of tolvane_core and marlisk_core only: it must not compile.
#include "editor/core/listing.h"
#include "msgconv/core/conversion.h"

#include <QtGlobal>
