#include "status/CleanupResultNotice.h"
