// Memory and file streams.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/vcl/Classes.h"

namespace vcl {
namespace {

// Copy construction duplicates the bytes and the position, so clearing a leaves b intact, and the
// moved-from b is left empty. Writes overwrite inside the data and grow it at the end. Seek clamps
// to 0..Size: -100 from position 5 gives 0, and 100 from the start gives 5.
TEST(MemoryStream, CopiesAndMovesKeepTheirOwnBytes) {
  TMemoryStream a(std::vector<uint8_t>{1, 2, 3, 4});
  a.SetPosition(2);
  TMemoryStream b(a);
  a.Clear();
  EXPECT_EQ(b.Position(), 2);
  uint8_t x = 0;
  b.ReadBuffer(&x, 1);
  EXPECT_EQ(x, 3);
  TMemoryStream c(std::move(b));
  EXPECT_EQ(b.Size(), 0);
  EXPECT_EQ(c.Size(), 4);
  c.SetPosition(0);
  c.WriteBuffer("\x09", 1);
  EXPECT_EQ(c.Memory()[0], 9);
  c.Seek(0, SeekOrigin::End);
  c.WriteBuffer("\x07", 1);  // grows
  EXPECT_EQ(c.Size(), 5);
  EXPECT_EQ(c.Bytes().back(), 7);
  EXPECT_EQ(c.Seek(-100, SeekOrigin::Current), 0);
  EXPECT_EQ(c.Seek(100, SeekOrigin::Beginning), 5);
}

// The same file is opened through a backslash path and a forward-slash path, so both delimiters
// must resolve alike. Seek(-2, End) on six bytes gives 4, leaving two bytes, so reading three
// raises EReadError.
TEST(FileStream, WritesAndReadsWithEitherDelimiter) {
  const auto dir = std::filesystem::temp_directory_path() / ("vcl-stream-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string name = dir.string() + "\\data.bin";
  {
    TFileStream out(name, FileMode::Create);
    out.WriteBuffer("abcdef", 6);
    EXPECT_EQ(out.Size(), 6);
  }
  {
    TFileStream rw(dir.string() + "/data.bin", FileMode::OpenReadWrite);
    rw.SetPosition(2);
    rw.WriteBuffer("XY", 2);
  }
  TMemoryStream copy;
  copy.LoadFromFile(name);
  EXPECT_EQ(std::string(copy.Bytes().begin(), copy.Bytes().end()), "abXYef");
  TFileStream in(name, FileMode::OpenRead);
  EXPECT_EQ(in.Seek(-2, SeekOrigin::End), 4);
  char tail[3] = {};
  EXPECT_THROW(in.ReadBuffer(tail, 3), EReadError);
  std::filesystem::remove_all(dir);
  try {
    TFileStream missing(dir.string() + "\\none.bin", FileMode::OpenRead);
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + dir.string() + "\\none.bin\". No such file or directory");
  }
  // Creating a file in a directory that does not exist raises EFCreateError rather than
  // EFOpenError.
  EXPECT_THROW(TFileStream(dir.string() + "/no/dir.bin", FileMode::Create), EFCreateError);
}

}  // namespace
}  // namespace vcl
