#include "platform/byte_stream.h"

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

}  // namespace

void ByteWriter::WriteInt32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void ByteWriter::WriteDouble(double v) {
  const std::uint64_t u = DoubleBits(v);
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

void ByteWriter::WriteBoolean(bool v) { bytes_.push_back(v ? 1 : 0); }

bool ByteWriter::WriteText(std::string_view text) {
  if (text.size() > 255) return false;
  bytes_.push_back(static_cast<std::uint8_t>(text.size()));
  WriteBytes(text.data(), text.size());
  return true;
}

void ByteWriter::WriteBytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  bytes_.insert(bytes_.end(), p, p + size);
}

bool ByteReader::Take(std::size_t n, const std::uint8_t** out) {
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
  std::uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
  return BitsDouble(u);
}

bool ByteReader::ReadBoolean() {
  const std::uint8_t* p;
  if (!Take(1, &p)) return false;
  return *p != 0;
}

std::string ByteReader::ReadText() {
  const std::uint8_t* p;
  if (!Take(1, &p)) return {};
  return ReadBytes(*p);
}

std::string ByteReader::ReadBytes(std::size_t size) {
  const std::uint8_t* p;
  if (!Take(size, &p)) return {};
  return std::string(reinterpret_cast<const char*>(p), size);
}

std::string ByteReader::ReadRest() { return ReadBytes(Remaining()); }

}  // namespace qd
