// The program's resource table and TResourceStream.
#include <gtest/gtest.h>

#include <string>

#include "platform/vcl/Resources.h"

namespace vcl {
namespace {

// Reads the whole resource, then checks that reading past its end throws EReadError.
// SetPosition(9) then moves to an absolute offset from the start: in "Resource bytes" index 9 is
// the 'b' after "Resource ".
TEST(Resources, EmbeddedFileIsReadByName) {
  TResourceStream stream("vcltest_sample");  // names ignore letter case
  const std::string expected = "Resource bytes\r\nsecond line\n";
  // The expected text holds both a CRLF pair and a lone LF, so the size matches only if the stream
  // hands back its bytes without line-end translation.
  ASSERT_EQ(stream.Size(), static_cast<int64_t>(expected.size()));
  std::string text(expected.size(), '\0');
  stream.ReadBuffer(text.data(), text.size());
  EXPECT_EQ(text, expected);
  EXPECT_THROW(stream.ReadBuffer(text.data(), 1), EReadError);
  stream.SetPosition(9);
  char c = 0;
  stream.ReadBuffer(&c, 1);
  EXPECT_EQ(c, 'b');
}

TEST(Resources, MissingResourceRaisesThePlatformError) {
  try {
    TResourceStream stream("VLSHDX");
    FAIL() << "no error";
  } catch (const EResNotFound& e) {
    // The message quotes the name exactly as it was requested.
    EXPECT_STREQ(e.what(), "Resource VLSHDX not found");
  }
}

TEST(Resources, StreamIsReadOnly) {
  TResourceStream stream("VCLTEST_SAMPLE");
  try {
    stream.WriteBuffer("x", 1);
    FAIL() << "no error";
  } catch (const EWriteError& e) {
    EXPECT_STREQ(e.what(), "Can't write to a read-only resource stream");
  }
}

// A resource registered at run time is found under a different letter case. Once it is
// unregistered, both FindResource and TResourceStream miss it.
TEST(Resources, RegisteredAndRemovedAtRunTime) {
  static const uint8_t bytes[] = {1, 2, 3};
  RegisterResource("TEMP_RES", RT_RCDATA, bytes);
  std::span<const uint8_t> found;
  ASSERT_TRUE(FindResource("temp_res", RT_RCDATA, found));
  EXPECT_EQ(found.size(), 3u);
  UnregisterResource("TEMP_RES", RT_RCDATA);
  EXPECT_FALSE(FindResource("TEMP_RES", RT_RCDATA, found));
  EXPECT_THROW(TResourceStream("TEMP_RES"), EResNotFound);
}

}  // namespace
}  // namespace vcl
