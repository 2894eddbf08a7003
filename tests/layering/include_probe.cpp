// Compiled with one library's include path: SEEN is a header the library may include, HIDDEN one it
// may not see, so the probe must fail to compile on HIDDEN and on nothing else.
#include SEEN
#include HIDDEN
