#pragma once
// A little-endian binary stream over a byte buffer. The model file is written
// and read through it; the byte order is fixed so that files pass between
// machines whatever their native order.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

// The stream's order is little-endian; on such a machine (every machine the
// program ships for) values are copied as they lie in memory.
inline constexpr bool kHostIsLittleEndian =
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__)
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
#else
    false;
#endif

// n doubles lying back to back in memory (a double array, or an array of
// structs made only of doubles such as points) to and from their
// little-endian bytes. Inline, for the loops over large model arrays.
inline void StoreDoublesLe(std::uint8_t* out, const void* doubles, std::size_t n) {
  if (kHostIsLittleEndian) {
    std::memcpy(out, doubles, n * 8);
    return;
  }
  const auto* in = static_cast<const std::uint8_t*>(doubles);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t b = 0; b < 8; ++b) out[8 * i + b] = in[8 * i + 7 - b];
}

inline void LoadDoublesLe(void* doubles, const std::uint8_t* in, std::size_t n) {
  if (kHostIsLittleEndian) {
    std::memcpy(doubles, in, n * 8);
    return;
  }
  auto* out = static_cast<std::uint8_t*>(doubles);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t b = 0; b < 8; ++b) out[8 * i + b] = in[8 * i + 7 - b];
}

class ByteWriter {
 public:
  void WriteInt32(std::int32_t v);
  void WriteDouble(double v);
  void WriteBoolean(bool v);  // a true Boolean is written as 1
  // One unsigned length byte, then the bytes. Returns false (and writes
  // nothing) for a text longer than 255 bytes.
  bool WriteText(std::string_view text);
  void WriteBytes(const void* data, std::size_t size);
  // n doubles lying back to back in memory (a double array, or an array of
  // structs made only of doubles such as points), each little-endian: one
  // copy on a little-endian machine.
  void WriteDoubles(const void* doubles, std::size_t n);
  // Appends n bytes for the caller to fill and returns where they start
  // (valid until the next write).
  std::uint8_t* Append(std::size_t n);

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }
  void Reserve(std::size_t n) { bytes_.reserve(n); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Reads from a buffer it does not own. Reading past the end sets a sticky
// failure flag and yields zeros; callers check Ok() once after a run of reads.
class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit ByteReader(const std::vector<std::uint8_t>& bytes)
      : ByteReader(bytes.data(), bytes.size()) {}

  std::int32_t ReadInt32();
  double ReadDouble();
  bool ReadBoolean();
  std::string ReadText();                      // length-prefixed
  std::string ReadBytes(std::size_t size);     // raw bytes as a string
  std::string ReadRest();                      // everything up to the end
  // n doubles into memory laid out as WriteDoubles takes it; on a short
  // buffer fails (as every read does) and fills the n doubles with zeros.
  void ReadDoubles(void* doubles, std::size_t n);
  // Skips n bytes; fails like a read when fewer are left.
  void Skip(std::size_t n);
  // The next n bytes in place, or nullptr (and the stream fails) when fewer
  // are left.
  const std::uint8_t* ReadSpan(std::size_t n);

  bool Ok() const { return ok_; }
  bool AtEnd() const { return pos_ >= size_; }
  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return ok_ ? size_ - pos_ : 0; }

 private:
  bool Take(std::size_t n, const std::uint8_t** out);

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace qd
