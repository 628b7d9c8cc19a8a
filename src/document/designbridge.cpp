#include "document/designbridge.h"
