// Pascal's integer types.
#pragma once

#include <cstdint>

using Byte = uint8_t;
using Word = uint16_t;
using Integer = int16_t;
using LongInt = int32_t;
