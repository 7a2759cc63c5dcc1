#include "platform/vcl/Classes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace vcl {

void TStream::ReadBuffer(void* buffer, size_t count) {
  if (count != 0 && Read(buffer, count) != count) throw EReadError();
}

void TStream::WriteBuffer(const void* buffer, size_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EWriteError();
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  if (count <= 0) count = source.Remaining();
  std::vector<uint8_t> block(static_cast<size_t>(std::min<int64_t>(count, 64 * 1024)));
  int64_t left = count;
  while (left > 0) {
    const auto n = static_cast<size_t>(std::min<int64_t>(left, static_cast<int64_t>(block.size())));
    source.ReadBuffer(block.data(), n);
    WriteBuffer(block.data(), n);
    left -= static_cast<int64_t>(n);
  }
  return count;
}

size_t TMemoryStream::Read(void* buffer, size_t count) {
  if (pos_ >= data_.size()) return 0;
  const size_t n = std::min(count, data_.size() - pos_);
  std::memcpy(buffer, data_.data() + pos_, n);
  pos_ += n;
  return n;
}

size_t TMemoryStream::Write(const void* buffer, size_t count) {
  if (count == 0) return 0;
  if (pos_ + count > data_.size()) data_.resize(pos_ + count);
  std::memcpy(data_.data() + pos_, buffer, count);
  pos_ += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  int64_t base = 0;
  if (origin == SeekOrigin::Current) base = static_cast<int64_t>(pos_);
  if (origin == SeekOrigin::End) base = Size();
  // Saturating: a hostile offset must not wrap around.
  int64_t target = 0;
  if (__builtin_add_overflow(base, offset, &target)) target = offset < 0 ? 0 : Size();
  pos_ = static_cast<size_t>(std::clamp<int64_t>(target, 0, Size()));
  return static_cast<int64_t>(pos_);
}

void TMemoryStream::SetSize(int64_t size) {
  data_.resize(static_cast<size_t>(std::max<int64_t>(size, 0)));
  pos_ = std::min(pos_, data_.size());
}

void TMemoryStream::Clear() {
  data_.clear();
  pos_ = 0;
}

void TMemoryStream::LoadFromStream(TStream& source) {
  source.SetPosition(0);
  data_.assign(static_cast<size_t>(source.Size()), 0);
  source.ReadBuffer(data_.data(), data_.size());
  pos_ = 0;
}

void TMemoryStream::LoadFromFile(const std::string& path) {
  data_ = ReadFileBytes(path);
  pos_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& path) const {
  TFileStream out(path, FileMode::Create);
  out.WriteBuffer(data_.data(), data_.size());
}

TFileStream::TFileStream(const std::string& path, FileMode mode) {
  file_ = std::fopen(path.c_str(), mode == FileMode::OpenRead ? "rb" : "wb");
  if (!file_) {
    throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  }
}

TFileStream::~TFileStream() {
  if (file_) std::fclose(file_);
}

size_t TFileStream::Read(void* buffer, size_t count) { return std::fread(buffer, 1, count, file_); }

size_t TFileStream::Write(const void* buffer, size_t count) { return std::fwrite(buffer, 1, count, file_); }

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
  const int whence = origin == SeekOrigin::Beginning ? SEEK_SET : origin == SeekOrigin::Current ? SEEK_CUR : SEEK_END;
  int64_t target = 0;
  const int64_t base = origin == SeekOrigin::Beginning ? 0 : origin == SeekOrigin::Current ? ftello(file_) : Size();
  if (__builtin_add_overflow(base, offset, &target) || target < 0) {
    fseeko(file_, 0, SEEK_SET);
  } else if (fseeko(file_, offset, whence) != 0) {
    fseeko(file_, 0, SEEK_END);
  }
  return ftello(file_);
}

int64_t TFileStream::Size() const {
  const off_t here = ftello(file_);
  fseeko(file_, 0, SEEK_END);
  const off_t size = ftello(file_);
  fseeko(file_, here, SEEK_SET);
  return size;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  TFileStream in(path, FileMode::OpenRead);
  std::vector<uint8_t> bytes(static_cast<size_t>(in.Size()));
  in.ReadBuffer(bytes.data(), bytes.size());
  return bytes;
}

}  // namespace vcl
