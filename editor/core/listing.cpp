#include "editor/core/listing.h"
