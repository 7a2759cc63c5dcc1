// Streams of the class library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Exceptions.h"

namespace vcl {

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

// A stream over a block of memory it reads from; subclasses say where the
// block is and whether it grows.
class TCustomMemoryStream : public TStream {
 public:
  size_t Read(void* buffer, size_t count) override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t Size() const override { return static_cast<int64_t>(size_); }
  const uint8_t* Memory() const { return memory_; }
  void SaveToStream(TStream& dest) const;
  void SaveToFile(const std::string& path) const;

 protected:
  void SetPointer(const uint8_t* memory, size_t size);
  size_t pos_ = 0;

 private:
  const uint8_t* memory_ = nullptr;
  size_t size_ = 0;
};

// A stream over a growable memory block.
class TMemoryStream : public TCustomMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes);
  TMemoryStream(const TMemoryStream& other);
  TMemoryStream& operator=(const TMemoryStream& other);
  TMemoryStream(TMemoryStream&& other) noexcept;
  TMemoryStream& operator=(TMemoryStream&& other) noexcept;
  ~TMemoryStream() override = default;

  size_t Write(const void* buffer, size_t count) override;

  void SetSize(int64_t size);
  void Clear();
  // Replaces the contents by the whole of source (read from its start).
  void LoadFromStream(TStream& source);
  // Raises EFOpenError when the file cannot be read.
  void LoadFromFile(const std::string& path);

  using TCustomMemoryStream::Memory;
  uint8_t* Memory() { return data_.data(); }
  const std::vector<uint8_t>& Bytes() const { return data_; }

 private:
  void Sync() { SetPointer(data_.data(), data_.size()); }
  std::vector<uint8_t> data_;
};

enum class FileMode { OpenRead, Create, OpenWrite, OpenReadWrite };

// A stream over a file (names as in FileUtils.h: code page, either
// delimiter). Raises EFOpenError "Cannot open file \"<name>\". <reason>" or
// EFCreateError "Cannot create file \"<name>\". <reason>".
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
  const std::string& FileName() const { return name_; }

 private:
  std::FILE* file_ = nullptr;
  std::string name_;
};

// A block of bytes behind its 32-bit length, as binary properties keep it.
// Reading raises EReadError when the length is negative or goes past the
// end of the stream.
std::vector<uint8_t> ReadSizedBytes(TStream& stream);
void WriteSizedBytes(TStream& stream, const std::vector<uint8_t>& bytes);

// Reads a whole file; raises EFOpenError when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::string& path);

}  // namespace vcl
