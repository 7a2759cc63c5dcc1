// Streams and the base exception of the class library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vcl {

// The class library's base exception; message texts are the system's own.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when a stream ends before the bytes a reader asked for.
class EReadError : public Exception {
 public:
  EReadError() : Exception("Stream read error") {}
  using Exception::Exception;
};

class EWriteError : public Exception {
 public:
  EWriteError() : Exception("Stream write error") {}
  using Exception::Exception;
};

class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

enum class SeekOrigin { Beginning, Current, End };

// A byte stream with a position. Sizes and positions are 64-bit.
class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to count bytes; returns how many were read.
  virtual size_t Read(void* buffer, size_t count) = 0;
  virtual size_t Write(const void* buffer, size_t count) = 0;
  // Returns the new position; positions are clamped to 0 .. Size().
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual int64_t Size() const = 0;

  int64_t Position() { return Seek(0, SeekOrigin::Current); }
  void SetPosition(int64_t pos) { Seek(pos, SeekOrigin::Beginning); }
  int64_t Remaining() { return Size() - Position(); }
  // Reads exactly count bytes or raises EReadError.
  void ReadBuffer(void* buffer, size_t count);
  // Writes exactly count bytes or raises EWriteError.
  void WriteBuffer(const void* buffer, size_t count);
  // Copies count bytes (all remaining when 0) from source; returns the count.
  int64_t CopyFrom(TStream& source, int64_t count);
};

// A stream over a growable memory block.
class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) {}

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() const override { return static_cast<int64_t>(data_.size()); }

  void SetSize(int64_t size);
  void Clear();
  void LoadFromStream(TStream& source);
  // Raises EFOpenError when the file cannot be read.
  void LoadFromFile(const std::string& path);
  void SaveToFile(const std::string& path) const;

  const uint8_t* Memory() const { return data_.data(); }
  uint8_t* Memory() { return data_.data(); }
  const std::vector<uint8_t>& Bytes() const { return data_; }

 private:
  std::vector<uint8_t> data_;
  size_t pos_ = 0;
};

enum class FileMode { OpenRead, Create };

// A stream over a file. Raises EFOpenError with the file's name when it
// cannot be opened.
class TFileStream : public TStream {
 public:
  TFileStream(const std::string& path, FileMode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  size_t Read(void* buffer, size_t count) override;
  size_t Write(const void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() const override;

 private:
  std::FILE* file_ = nullptr;
};

// Reads a whole file; raises EFOpenError when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace vcl
