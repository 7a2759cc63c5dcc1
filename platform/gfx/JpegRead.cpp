// The JPEG reader, on libjpeg-turbo's classic interface.
//
// libjpeg reports a fatal error by calling error_exit, which must not return.
// Throwing a C++ exception through libjpeg's C frames is not safe, so
// error_exit jumps back to the setjmp in Decode instead; Decode keeps no
// object with a destructor in its own frame, so the jump skips nothing.
//
// Choices for hostile files: data that ends early, or entropy-coded data
// libjpeg finds damaged, is refused rather than shown half grey. libjpeg
// reads ahead, so a file missing only its end marker is refused too. Sizes
// are checked before the bitmap is made; libjpeg's own memory is capped and
// progressive files may have at most kMaxScans scans, so a small file cannot
// make the decoder work for minutes.
#include <csetjmp>
#include <cstdio>
#include <string>

// jpeglib.h first: jerror.h declares some codes only when jconfig.h says so.
#include <jpeglib.h>

#include <jerror.h>

#include "platform/gfx/ImageFiles.h"

namespace gfx {
namespace {

constexpr int kMaxScans = 1000;
constexpr long kMaxDecoderMemory = 256L << 20;

struct Session {
  Session() {
    cinfo.err = jpeg_std_error(&errors);
    cinfo.client_data = this;
  }
  ~Session() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  jpeg_decompress_struct cinfo{};
  jpeg_error_mgr errors{};
  jpeg_progress_mgr progress{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
  bool created = false;
};

Session& SessionOf(j_common_ptr cinfo) { return *static_cast<Session*>(cinfo->client_data); }

[[noreturn]] void OnError(j_common_ptr cinfo) {
  Session& s = SessionOf(cinfo);
  if (cinfo->err->msg_code == JERR_NO_BACKING_STORE) {
    // libjpeg's words for "the memory cap is reached" name no cause.
    std::snprintf(s.message, sizeof s.message, "the image needs more than %ld MiB to decode", kMaxDecoderMemory >> 20);
  } else {
    (*cinfo->err->format_message)(cinfo, s.message);
  }
  std::longjmp(s.jump, 1);
}

// Warnings that mean pixel data is missing or damaged end the decoding; the
// others (extra bytes between markers, odd JFIF versions, bad ICC data) are
// harmless to the pixels.
bool IsDamage(int code) {
  switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
      return true;
    default:
      return false;
  }
}

void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && IsDamage(cinfo->err->msg_code)) OnError(cinfo);
}

void OnProgress(j_common_ptr cinfo) {
  Session& s = SessionOf(cinfo);
  if (s.cinfo.input_scan_number > kMaxScans) {
    std::snprintf(s.message, sizeof s.message, "more than %d scans", kMaxScans);
    std::longjmp(s.jump, 1);
  }
}

// Converts one row of CMYK samples to B, G, R. Adobe's writers store the
// samples inverted (0 = full ink), which is what the Adobe marker tells.
void CmykToBgr(const JSAMPLE* cmyk, uint8_t* bgr, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
    auto white = [&](int i) { return inverted ? unsigned{cmyk[i]} : 255u - cmyk[i]; };
    const unsigned k = white(3);
    bgr[0] = static_cast<uint8_t>((white(2) * k + 127) / 255);
    bgr[1] = static_cast<uint8_t>((white(1) * k + 127) / 255);
    bgr[2] = static_cast<uint8_t>((white(0) * k + 127) / 255);
  }
}

// Runs libjpeg over the bytes into out. Returns false when libjpeg failed,
// with its message in s.message. See the top of the file about this frame.
bool Decode(Session& s, std::span<const uint8_t> bytes, Bitmap& out) {
  if (setjmp(s.jump) != 0) return false;
  jpeg_create_decompress(&s.cinfo);
  s.created = true;
  s.cinfo.err->emit_message = OnMessage;
  s.cinfo.err->error_exit = OnError;
  s.cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  s.progress.progress_monitor = OnProgress;
  s.cinfo.progress = &s.progress;

  jpeg_mem_src(&s.cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&s.cinfo, TRUE);
  CheckImageSize(s.cinfo.image_width, s.cinfo.image_height, 24, "JPEG image");
  const bool cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
  if (!cmyk && s.cinfo.jpeg_color_space != JCS_GRAYSCALE && s.cinfo.jpeg_color_space != JCS_YCbCr &&
      s.cinfo.jpeg_color_space != JCS_RGB) {
    throw InvalidImage("JPEG: unsupported colour space with " + std::to_string(s.cinfo.num_components) +
                       " components");
  }
  s.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGR;

  jpeg_start_decompress(&s.cinfo);
  const JDIMENSION width = s.cinfo.output_width;
  out = Bitmap(static_cast<int32_t>(width), static_cast<int32_t>(s.cinfo.output_height), PixelFormat::pf24bit);
  JSAMPARRAY cmyk_row = cmyk ? (*s.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&s.cinfo), JPOOL_IMAGE,
                                                             width * 4, 1)
                             : nullptr;
  while (s.cinfo.output_scanline < s.cinfo.output_height) {
    uint8_t* row = out.ScanLine(static_cast<int32_t>(s.cinfo.output_scanline));
    JSAMPROW target = cmyk ? cmyk_row[0] : row;
    if (jpeg_read_scanlines(&s.cinfo, &target, 1) != 1) throw InvalidImage("JPEG: the decoder stopped early");
    if (cmyk) CmykToBgr(cmyk_row[0], row, width, s.cinfo.saw_Adobe_marker != 0);
  }
  return true;
}

}  // namespace

bool LooksLikeJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

Bitmap ReadJpeg(std::span<const uint8_t> bytes) {
  if (!LooksLikeJpeg(bytes)) throw InvalidImage("JPEG: not a JPEG file");
  Session session;
  Bitmap out;
  if (!Decode(session, bytes, out)) throw InvalidImage(std::string("JPEG: ") + session.message);
  return out;
}

}  // namespace gfx
