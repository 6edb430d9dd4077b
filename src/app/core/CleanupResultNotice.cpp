#include "app/core/CleanupResultNotice.h"
