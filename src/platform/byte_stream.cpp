/*
 * Writes and reads the model file's values as little-endian bytes, so the result does not depend
 * on the machine's own byte order. Integers and single doubles are split into bytes, or assembled
 * from them, by shifts; runs of doubles go through the inline helpers from the header. ByteWriter
 * appends to its own growing vector, and every write goes through Append. ByteReader walks a
 * buffer it borrows, and every read goes through Take, which checks the length. Once one read
 * falls short, every later read fails too and yields zero, false or an empty string.
 */
#include "platform/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace qd {

namespace {

std::uint64_t DoubleBits(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

double BitsDouble(std::uint64_t bits) {
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

void StoreLe64(std::uint8_t* out, std::uint64_t u) {
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::uint64_t LoadLe64(const std::uint8_t* p) {
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return u;
}

}  // namespace

std::uint8_t* ByteWriter::Append(std::size_t n) {
  const std::size_t old = bytes_.size();
  // Reserving at least twice the current capacity keeps a long run of small appends from
  // reallocating on each one.
  if (old + n > bytes_.capacity()) bytes_.reserve(std::max(old + n, bytes_.capacity() * 2));
  bytes_.resize(old + n);
  // The returned pointer is into the vector, so a later write that reallocates it leaves this
  // pointer dangling.
  return bytes_.data() + old;
}

void ByteWriter::WriteInt32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  std::uint8_t* out = Append(4);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

void ByteWriter::WriteDouble(double v) { StoreLe64(Append(8), DoubleBits(v)); }

void ByteWriter::WriteDoubles(const void* doubles, std::size_t n) {
  if (n > 0) StoreDoublesLe(Append(n * 8), doubles, n);
}

void ByteWriter::WriteBoolean(bool v) { bytes_.push_back(v ? 1 : 0); }

bool ByteWriter::WriteText(std::string_view text) {
  if (text.size() > 255) return false;
  bytes_.push_back(static_cast<std::uint8_t>(text.size()));
  WriteBytes(text.data(), text.size());
  return true;
}

void ByteWriter::WriteBytes(const void* data, std::size_t size) {
  if (size == 0) return;
  std::memcpy(Append(size), data, size);
}

bool ByteReader::Take(std::size_t n, const std::uint8_t** out) {
  // Testing n against size_ - pos_ rather than forming pos_ + n cannot wrap, since pos_ never
  // passes size_. The flag stays false once set.
  if (!ok_ || n > size_ - pos_) {
    ok_ = false;
    return false;
  }
  *out = data_ + pos_;
  pos_ += n;
  return true;
}

std::int32_t ByteReader::ReadInt32() {
  const std::uint8_t* p;
  if (!Take(4, &p)) return 0;
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
  return static_cast<std::int32_t>(u);
}

double ByteReader::ReadDouble() {
  const std::uint8_t* p;
  if (!Take(8, &p)) return 0.0;
  return BitsDouble(LoadLe64(p));
}

void ByteReader::ReadDoubles(void* doubles, std::size_t n) {
  // The count is tested before n * 8 is formed, so that cannot wrap.
  if (!ok_ || n > (size_ - pos_) / 8) {
    ok_ = false;
    if (n > 0) std::memset(doubles, 0, n * 8);  // all-zero bytes are the double 0.0
    return;
  }
  if (n > 0) LoadDoublesLe(doubles, ReadSpan(n * 8), n);
}

const std::uint8_t* ByteReader::ReadSpan(std::size_t n) {
  const std::uint8_t* p;
  return Take(n, &p) ? p : nullptr;
}

void ByteReader::Skip(std::size_t n) {
  const std::uint8_t* p;
  Take(n, &p);
}

bool ByteReader::ReadBoolean() {
  const std::uint8_t* p;
  if (!Take(1, &p)) return false;
  return *p != 0;
}

std::string ByteReader::ReadText() {
  const std::uint8_t* p;
  if (!Take(1, &p)) return {};
  // One length byte, then that many bytes: for example 3 followed by "abc" reads as "abc".
  return ReadBytes(*p);
}

std::string ByteReader::ReadBytes(std::size_t size) {
  const std::uint8_t* p;
  if (!Take(size, &p)) return {};
  return std::string(reinterpret_cast<const char*>(p), size);
}

// Remaining is 0 on a failed stream, and Take refuses it anyway, so this gives an empty string
// there.
std::string ByteReader::ReadRest() { return ReadBytes(Remaining()); }

}  // namespace qd
