// Opening an address: the desktop opener gets the address as its one
// argument, with nothing in it interpreted; headless runs record instead.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/OpenUrl.h"
#include "platform/display/ProcessStart.h"
#include "tests/support/TestFiles.h"

namespace display {
namespace {

// Captures what would be started, for the duration of a test.
class CapturedStarts {
 public:
  CapturedStarts() {
    SetProcessStarter([this](const std::vector<std::string>& argv) {
      starts.push_back(argv);
      return true;
    });
  }
  ~CapturedStarts() { SetProcessStarter(nullptr); }
  std::vector<std::vector<std::string>> starts;
};

const char* const kHostileUrl = "http://example.com/a b?q=\"x\"&y='z';rm -rf ~ $(id) `id` |cat";

TEST(OpenUrl, TheOpenerGetsTheAddressAsItsOneArgument) {
  CapturedStarts captured;
  OpenUrl(kHostileUrl, 10);
  ASSERT_EQ(captured.starts.size(), 1u);
  EXPECT_EQ(captured.starts[0], (std::vector<std::string>{kDesktopOpener, kHostileUrl}));
}

TEST(OpenUrl, EmptyAddressesAndOptionLookalikesOpenNothing) {
  CapturedStarts captured;
  OpenUrl("", 10);
  OpenUrl("-x", 10);
  OpenUrl("--help", 1);
  EXPECT_TRUE(captured.starts.empty());
}

TEST(OpenUrl, HeadlessRunsRecordAndPrintInsteadOfStarting) {
  CapturedStarts captured;
  std::ostringstream out;
  ClearRecordedUrlRequests();
  SetHeadlessUrlRecording(&out);
  OpenUrl(kHostileUrl, 10);
  OpenUrl("", 10);
  SetHeadlessUrlRecording(nullptr);
  EXPECT_TRUE(captured.starts.empty());
  EXPECT_EQ(RecordedUrlRequests(), (std::vector<UrlRequest>{{kHostileUrl, 10}}));
  EXPECT_EQ(out.str(), std::string("open-url ") + kHostileUrl + "\n");
  ClearRecordedUrlRequests();
}

// A real start: a shell script (given as data, not built from the address)
// writes how many arguments it got and the first one into a FIFO, which the
// test reads; the address must arrive whole and unchanged.
TEST(ProcessStart, ArgumentsArriveUnchangedWithoutAShell) {
  const std::string fifo = velour::test::OutputFile("controls/start-fifo");
  std::filesystem::remove(fifo);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(StartProcess({"/bin/sh", "-c", "printf '%s\\n%s' \"$#\" \"$1\" > \"$0\"", fifo, kHostileUrl}));
  std::string got;
  char buffer[512];
  // A safety limit only: the script ends at once, closing the FIFO.
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 20000) > 0) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;  // the writer closed the FIFO
    if (n > 0) got.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  std::filesystem::remove(fifo);
  EXPECT_EQ(got, std::string("1\n") + kHostileUrl);
}

TEST(ProcessStart, AProgramThatIsNotThereIsNotStarted) {
  EXPECT_FALSE(StartProcess({"velour-no-such-program-here"}));
  EXPECT_FALSE(StartProcess({}));
}

}  // namespace
}  // namespace display
