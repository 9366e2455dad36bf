// The run-time: length-limited strings, the 6-byte real format, the old
// rounding and number-text rules, files with I/O results, run-time error
// exit, Random and the heap figures. Global names, as the programs use them.
#pragma once

#include "platform/rtl/files.h"
#include "platform/rtl/heap.h"
#include "platform/rtl/ioerrors.h"
#include "platform/rtl/numbers.h"
#include "platform/rtl/random.h"
#include "platform/rtl/real48.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/types.h"
