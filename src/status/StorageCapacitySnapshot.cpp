#include "status/StorageCapacitySnapshot.h"
