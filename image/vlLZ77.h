// TLZ77Decoder: a thin wrapper around zlib's inflate that lets a reader pull
// output piece by piece (one image row at a time) while it feeds input as it
// arrives (one chunk block at a time).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/vcl/Classes.h"

struct z_stream_s;

namespace velour {

// Raised when the decompressor cannot start or end.
class EGraphicCompression : public vcl::Exception {
 public:
  EGraphicCompression() : vcl::Exception("LZ77 decompression error.") {}
};

class TLZ77Decoder {
 public:
  // flush_mode is passed to every inflate call (1, partial flush, for PNG);
  // with auto_reset the stream starts afresh before each Decode.
  TLZ77Decoder(int flush_mode, bool auto_reset);
  ~TLZ77Decoder();
  TLZ77Decoder(const TLZ77Decoder&) = delete;
  TLZ77Decoder& operator=(const TLZ77Decoder&) = delete;

  // Raises EGraphicCompression when zlib cannot start a stream.
  void DecodeInit();
  // Inflates from source into dest. Both pointers advance past what was
  // consumed and produced and both sizes shrink by as much. Never raises: the
  // outcome is ZLibResult() (zlib's return code), left for the caller to judge.
  void Decode(const uint8_t*& source, uint32_t& source_size, uint8_t*& dest, uint32_t& dest_size);
  // Raises EGraphicCompression when zlib reports an inconsistent stream.
  void DecodeEnd();

  uint32_t AvailableInput() const;
  uint32_t AvailableOutput() const;
  int ZLibResult() const { return result_; }

 private:
  std::unique_ptr<z_stream_s> stream_;
  int flush_mode_;
  bool auto_reset_;
  bool initialised_ = false;
  int result_ = 0;
};

}  // namespace velour
