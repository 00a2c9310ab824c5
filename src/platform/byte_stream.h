#pragma once
// A little-endian binary stream over a byte buffer. The model file is written
// and read through it; the byte order is fixed so that files pass between
// machines whatever their native order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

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

  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
  std::vector<std::uint8_t>& Bytes() { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }
  void Reserve(std::size_t n) { bytes_.reserve(n); }

 private:
  // Appends n bytes and returns where they start.
  std::uint8_t* Grow(std::size_t n);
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
