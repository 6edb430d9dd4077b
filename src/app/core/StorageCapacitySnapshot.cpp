#include "app/core/StorageCapacitySnapshot.h"
