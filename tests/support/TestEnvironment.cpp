#include "tests/support/TestEnvironment.h"
