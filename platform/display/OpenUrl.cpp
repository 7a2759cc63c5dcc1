/*
 * Opens an address either by starting the desktop opener through StartProgram or, while a stream
 * is set, by recording it instead. All four functions share one function-local static Recording:
 * its stream pointer chooses the path, and its list keeps every recorded request until cleared.
 */
#include "platform/display/OpenUrl.h"

#include "platform/display/ProcessStart.h"

namespace display {

namespace {

struct Recording {
  std::ostream* Out = nullptr;
  std::vector<UrlRequest> Requests;
};

Recording& TheRecording() {
  static Recording recording;
  return recording;
}

}  // namespace

void OpenUrl(const std::string& url, int32_t show_command) {
  if (url.empty() || url.front() == '-') return;
  Recording& recording = TheRecording();
  if (recording.Out != nullptr) {
    recording.Requests.push_back(UrlRequest{url, show_command});
    *recording.Out << "open-url " << url << '\n';
    // The stream is flushed at once, so each line is written out before OpenUrl returns.
    recording.Out->flush();
    return;
  }
  StartProgram({kDesktopOpener, url});
}

void SetHeadlessUrlRecording(std::ostream* out) { TheRecording().Out = out; }

const std::vector<UrlRequest>& RecordedUrlRequests() { return TheRecording().Requests; }

void ClearRecordedUrlRequests() { TheRecording().Requests.clear(); }

}  // namespace display
