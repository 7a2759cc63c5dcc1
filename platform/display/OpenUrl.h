// Opening an address (a web page, a mail address, a file) with the desktop's
// opener, as a hyperlink does when clicked. Headless runs record the
// requests and print them instead of opening anything.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace display {

// One request: the address and the show command asked for (the window
// system's SW_ value; the desktop opener has no use for it).
struct UrlRequest {
  std::string Url;
  int32_t ShowCommand = 0;
  friend bool operator==(const UrlRequest&, const UrlRequest&) = default;
};

// Opens the address: the desktop opener ("xdg-open") is started with the
// address as its one argument, through StartProgram (no shell). An empty
// address, and one beginning with "-" (the opener would read it as an
// option), open nothing. Failures are not reported. While headless
// recording is on, the request is recorded and printed instead.
void OpenUrl(const std::string& url, int32_t show_command);

// Headless runs: with a stream, every request is appended to
// RecordedUrlRequests and written to the stream as a line
// "open-url <address>"; nothing is started. nullptr switches recording off
// (and keeps what was recorded).
void SetHeadlessUrlRecording(std::ostream* out);
const std::vector<UrlRequest>& RecordedUrlRequests();
void ClearRecordedUrlRequests();

// The program OpenUrl starts.
inline constexpr const char* kDesktopOpener = "xdg-open";

}  // namespace display
