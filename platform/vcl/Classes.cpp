/*
 * Holds the stream classes. TStream turns Read and Write, which may do less than asked, into
 * exact-or-throw ReadBuffer and WriteBuffer, and builds Position, Remaining and CopyFrom on Seek
 * and Size. TCustomMemoryStream reads from a pointer and length. TMemoryStream owns a vector and
 * calls Sync after every change that can move or resize the vector, so that pointer never goes
 * stale. TFileStream wraps stdio and clamps seeks the same way. The length-prefixed helpers and
 * ReadFileBytes sit on ReadBuffer and WriteBuffer.
 */
#include "platform/vcl/Classes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/vcl/FileUtils.h"

namespace vcl {

void TStream::ReadBuffer(void* buffer, size_t count) {
  // A count of 0 never calls Read and never throws.
  if (count != 0 && Read(buffer, count) != count) throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError();
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  // Any count of 0 or below means the rest of the source.
  if (count <= 0) count = source.Remaining();
  // The buffer holds at most 64 KiB. For 100000 bytes that is 65536, so two rounds copy 65536 and
  // then 34464.
  std::vector<uint8_t> block(static_cast<size_t>(std::min<int64_t>(count, 64 * 1024)));
  int64_t left = count;
  while (left > 0) {
    const auto n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(block.size())));
    // A source that runs short raises EReadError partway, after the earlier blocks are already
    // written.
    source.ReadBuffer(block.data(), n);
    WriteBuffer(block.data(), n);
    left -= static_cast<int64_t>(n);
  }
  return count;
}

size_t TCustomMemoryStream::Read(void* buffer, size_t count) {
  if (pos_ >= size_) return 0;
  const size_t n = std::min(count, size_ - pos_);
  if (n != 0) std::memcpy(buffer, memory_ + pos_, n);
  pos_ += n;
  return n;
}

int64_t TCustomMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = 0;
  if (origin == SeekOrigin::Current) base = static_cast<int64_t>(pos_);
  if (origin == SeekOrigin::End) base = Size();
  // Saturating: a hostile offset must not wrap around.
  int64_t target = 0;
  // On overflow the position saturates to the nearer end. Otherwise it is clamped: with size 10
  // and position 4, Current + 20 gives 24, which becomes 10.
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : Size();
  pos_ = static_cast<size_t>(std::clamp<int64_t>(target, 0, Size()));
  return static_cast<int64_t>(pos_);
}

void TCustomMemoryStream::SetPointer(const uint8_t* memory, size_t size) {
  memory_ = memory;
  size_ = size;
  // The position survives a new block but never ends up past its end.
  pos_ = std::min(pos_, size_);
}

void TCustomMemoryStream::SaveToStream(TStream& dest) const { dest.WriteBuffer(memory_, size_); }

void TCustomMemoryStream::SaveToFile(const std::string& path) const {
  TFileStream out(path, FileMode::Create);
  SaveToStream(out);
}

// Sync must follow every assignment to data_, because SetPointer keeps the vector's own storage
// address.
TMemoryStream::TMemoryStream(std::vector<uint8_t> bytes) : data_(std::move(bytes)) { Sync(); }

TMemoryStream::TMemoryStream(const TMemoryStream& other) : TCustomMemoryStream(), data_(other.data_) {
  Sync();
  // The position is set after Sync, which can only lower it. The copied position already fits the
  // copied size.
  pos_ = other.pos_;
}

TMemoryStream& TMemoryStream::operator=(const TMemoryStream& other) {
  if (this != &other) {
    data_ = other.data_;
    pos_ = other.pos_;
    Sync();
  }
  return *this;
}

TMemoryStream::TMemoryStream(TMemoryStream&& other) noexcept : TCustomMemoryStream(), data_(std::move(other.data_)) {
  pos_ = other.pos_;
  Sync();
  // The moved-from stream is left empty, with its pointer refreshed, so it no longer points into
  // storage this stream now owns.
  other.data_.clear();
  other.pos_ = 0;
  other.Sync();
}

TMemoryStream& TMemoryStream::operator=(TMemoryStream&& other) noexcept {
  if (this != &other) {
    data_ = std::move(other.data_);
    pos_ = other.pos_;
    Sync();
    other.data_.clear();
    other.pos_ = 0;
    other.Sync();
  }
  return *this;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  // Writing past the end grows the vector. Resizing may reallocate, which is why Sync follows.
  if (pos_ + count > data_.size()) data_.resize(pos_ + count);
  std::memcpy(data_.data() + pos_, buffer, count);
  pos_ += count;
  Sync();
  return count;
}

void TMemoryStream::SetSize(int64_t size) {
  // A negative size empties the stream, and Sync clamps the position to the new size.
  data_.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
  Sync();
}

void TMemoryStream::Clear() {
  data_.clear();
  pos_ = 0;
  Sync();
}

void TMemoryStream::LoadFromStream(TStream& source) {
  // The source is read from its start, whatever its position. The bytes go into a temporary first,
  // so a failed read leaves the contents unchanged.
  source.SetPosition(0);
  std::vector<uint8_t> bytes(static_cast<size_t>(source.Size()), 0);
  source.ReadBuffer(bytes.data(), bytes.size());
  data_ = std::move(bytes);
  pos_ = 0;
  Sync();
}

void TMemoryStream::LoadFromFile(const std::string& path) {
  // ReadFileBytes throws before data_ is touched, so a failed load keeps the old contents.
  data_ = ReadFileBytes(path);
  pos_ = 0;
  Sync();
}

TFileStream::TFileStream(const std::string& path, FileMode mode) : name_(path) {
  // Indexed by FileMode. Create opens with "wb", which creates or truncates. OpenWrite and
  // OpenReadWrite both use "r+b", which needs an existing file.
  static constexpr const char* kModes[] = {"rb", "wb", "r+b", "r+b"};
  file_ = std::fopen(ToSystemPath(path).c_str(), kModes[static_cast<int>(mode)]);
  if (!file_) {
    // errno is read at once, before any other call can change it.
    const std::string reason = std::strerror(errno);
    if (mode == FileMode::Create) throw EFCreateError("Cannot create file \"" + path + "\". " + reason);
    throw EFOpenError("Cannot open file \"" + path + "\". " + reason);
  }
}

TFileStream::~TFileStream() {
  if (file_) std::fclose(file_);
}

// fread returns fewer bytes at end of file or on error; ReadBuffer turns that into EReadError.
size_t TFileStream::Read(void* buffer, size_t count) { return std::fread(buffer, 1, count, file_); }

size_t TFileStream::Write(const void* buffer, size_t count) { return std::fwrite(buffer, 1, count, file_); }

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
  const int whence = origin == SeekOrigin::Beginning ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
  int64_t target = 0;
  // The target is worked out here so it can be clamped like the memory stream. With size 100, End
  // + 10 gives 110, so the seek goes to the end; a negative or overflowing target goes to 0.
  const int64_t base = origin == SeekOrigin::Beginning ? 0 : origin == SeekOrigin::Current ? ftello(file_) : Size();
  if (__builtin_add_overflow(base, offset, &target) || target < 0) {
    fseeko(file_, 0, SEEK_SET);
  } else if (target > Size()) {
    fseeko(file_, 0, SEEK_END);
  } else {
    fseeko(file_, offset, whence);
  }
  return ftello(file_);
}

int64_t TFileStream::Size() const {
  // The size is measured by seeking to the end and then back to the saved position.
  const off_t here = ftello(file_);
  fseeko(file_, 0, SEEK_END);
  const off_t size = ftello(file_);
  fseeko(file_, here, SEEK_SET);
  return size;
}

std::vector<uint8_t> ReadSizedBytes(TStream& stream) {
  int32_t length = 0;
  stream.ReadBuffer(&length, sizeof length);
  // The length is checked against what remains before anything is allocated. A length of 1000 with
  // 12 bytes left raises EReadError instead of allocating 1000.
  if (length < 0 || length > stream.Remaining()) throw EReadError();
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  stream.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

void WriteSizedBytes(TStream& stream, const std::vector<uint8_t>& bytes) {
  // The prefix is written as the raw int32, in the host's byte order.
  const auto length = static_cast<int32_t>(bytes.size());
  stream.WriteBuffer(&length, sizeof length);
  stream.WriteBuffer(bytes.data(), bytes.size());
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  TFileStream in(path, FileMode::OpenRead);
  // The buffer is sized to the file, so a short read raises EReadError.
  std::vector<uint8_t> bytes(static_cast<size_t>(in.Size()));
  in.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace vcl
