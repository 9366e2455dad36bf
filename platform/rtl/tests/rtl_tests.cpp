#include "platform/rtl/rtl.h"

#include <gtest/gtest.h>

TEST(Rtl, Real48Vectors) {
  EXPECT_EQ(DoubleToReal48(1.0), (Real48Bytes{0x81, 0, 0, 0, 0, 0}));
  EXPECT_EQ(DoubleToReal48(-2.0), (Real48Bytes{0x82, 0, 0, 0, 0, 0x80}));
  EXPECT_EQ(DoubleToReal48(0.1), (Real48Bytes{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
}
