/*
 * Tests the qd ByteWriter and ByteReader pair. The writer appends integers, doubles, booleans,
 * length-prefixed text and raw bytes in little-endian order, and a reader over those bytes must
 * read them back in the same order. Once a read runs past the end, the reader stays failed and
 * later reads give zeros or empty text.
 */
#include "platform/byte_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace qd {
namespace {

TEST(ByteStream, WritesLittleEndianWhateverTheMachine) {
  ByteWriter w;
  w.WriteInt32(0x01020304);
  w.WriteDouble(1.0);  // 0x3FF0000000000000
  w.WriteBoolean(true);
  w.WriteBoolean(false);
  // The int's bytes come lowest first (04 03 02 01); the double's are six zero bytes then F0 3F;
  // each boolean takes one byte.
  const std::vector<std::uint8_t> expected = {0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 0};
  EXPECT_EQ(w.Bytes(), expected);
}

TEST(ByteStream, RoundTripsEveryKind) {
  ByteWriter w;
  w.WriteInt32(-7);
  w.WriteDouble(-0.1);
  w.WriteDouble(std::numeric_limits<double>::infinity());
  w.WriteBoolean(true);
  ASSERT_TRUE(w.WriteText("Quendalor3binaryfile"));
  w.WriteBytes("tail", 4);

  ByteReader r(w.Bytes());
  EXPECT_EQ(r.ReadInt32(), -7);
  EXPECT_EQ(r.ReadDouble(), -0.1);
  EXPECT_TRUE(std::isinf(r.ReadDouble()));
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_EQ(r.ReadText(), "Quendalor3binaryfile");
  EXPECT_EQ(r.ReadRest(), "tail");
  EXPECT_TRUE(r.Ok());
  EXPECT_TRUE(r.AtEnd());
}

TEST(ByteStream, AnyNonZeroByteReadsTrue) {
  const std::vector<std::uint8_t> bytes = {0, 1, 0x80, 0xFF};
  ByteReader r(bytes);
  EXPECT_FALSE(r.ReadBoolean());
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_TRUE(r.ReadBoolean());
  EXPECT_TRUE(r.ReadBoolean());
}

TEST(ByteStream, TextLongerThan255BytesIsRefused) {
  ByteWriter w;
  EXPECT_FALSE(w.WriteText(std::string(256, 'x')));
  // A refused text leaves the buffer untouched.
  EXPECT_EQ(w.Size(), 0u);
  EXPECT_TRUE(w.WriteText(std::string(255, 'x')));
  // 255 text bytes plus one length byte make 256.
  EXPECT_EQ(w.Size(), 256u);
}

TEST(ByteStream, ReadingPastTheEndFailsAndStaysFailed) {
  // A text whose length byte promises more than the buffer holds.
  const std::vector<std::uint8_t> bytes = {0x09, 'a', 'b', 1, 0, 0, 0};
  ByteReader r(bytes);
  // The length byte asks for 9 bytes but only 6 follow, so the read fails and gives empty text.
  EXPECT_EQ(r.ReadText(), "");
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.ReadInt32(), 0);  // a later read that would fit still fails
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.Remaining(), 0u);
}

}  // namespace
}  // namespace qd

namespace qd {
namespace {

TEST(ByteStream, BulkDoublesMatchSingleOnes) {
  const double values[] = {1.5, -0.1, 1e300, 0.0};
  ByteWriter bulk, single;
  bulk.WriteDoubles(values, 4);
  for (double v : values) single.WriteDouble(v);
  EXPECT_EQ(bulk.Bytes(), single.Bytes());

  ByteReader r(bulk.Bytes());
  double back[4] = {};
  r.ReadDoubles(back, 4);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(std::memcmp(back, values, sizeof values), 0);

  // Too few bytes: the read fails and yields zeros.
  ByteReader shortReader(bulk.Bytes().data(), 31);
  double partial[4] = {9, 9, 9, 9};
  shortReader.ReadDoubles(partial, 4);
  EXPECT_FALSE(shortReader.Ok());
  for (double v : partial) EXPECT_EQ(v, 0.0);

  ByteReader skipper(bulk.Bytes());
  // 24 bytes skip three doubles, leaving only the last, 0.0.
  skipper.Skip(24);
  EXPECT_EQ(skipper.ReadDouble(), 0.0);
  EXPECT_TRUE(skipper.AtEnd());
  // The reader is already at the end, so skipping one more byte fails.
  skipper.Skip(1);
  EXPECT_FALSE(skipper.Ok());
}

}  // namespace
}  // namespace qd
