#pragma once

// The recording printer is test support; tests name it by this path too.
#include "support/RecordingPrinter.h"
