/*
 * Wraps a zlib inflate stream that DecodeInit sets up, Decode feeds, and DecodeEnd or the
 * destructor closes, with initialised_ making sure inflateEnd runs at most once. Decode moves the
 * caller's pointers and counts on by what inflate consumed and produced, and leaves zlib's return
 * code in result_.
 */
#include "image/vlLZ77.h"

#include <zlib.h>

namespace velour {

TLZ77Decoder::TLZ77Decoder(int flush_mode, bool auto_reset)
    : stream_(std::make_unique<z_stream_s>()), flush_mode_(flush_mode), auto_reset_(auto_reset) {}

TLZ77Decoder::~TLZ77Decoder() {
  if (initialised_) inflateEnd(stream_.get());
}

void TLZ77Decoder::DecodeInit() {
  if (initialised_) DecodeEnd();
  *stream_ = z_stream_s{};
  result_ = inflateInit(stream_.get());
  if (result_ != Z_OK) throw EGraphicCompression();
  initialised_ = true;
}

void TLZ77Decoder::Decode(const uint8_t*& source, uint32_t& source_size, uint8_t*& dest, uint32_t& dest_size) {
  if (!initialised_) {
    result_ = Z_STREAM_ERROR;
    return;
  }
  // With auto reset on, each call decodes its input as the start of a fresh stream.
  if (auto_reset_) {
    result_ = inflateReset(stream_.get());
    if (result_ != Z_OK) return;
  }
  // zlib's input pointer is not const-qualified, though inflate never writes
  // through it.
  stream_->next_in = const_cast<Bytef*>(source);
  stream_->avail_in = source_size;
  stream_->next_out = dest;
  stream_->avail_out = dest_size;
  result_ = inflate(stream_.get(), flush_mode_);
  source = stream_->next_in;
  source_size = stream_->avail_in;
  dest = stream_->next_out;
  dest_size = stream_->avail_out;
}

void TLZ77Decoder::DecodeEnd() {
  if (!initialised_) return;
  // Cleared before inflateEnd so that a throw below does not lead the destructor to end the stream
  // a second time.
  initialised_ = false;
  result_ = inflateEnd(stream_.get());
  if (result_ != Z_OK) throw EGraphicCompression();
}

uint32_t TLZ77Decoder::AvailableInput() const { return stream_->avail_in; }
uint32_t TLZ77Decoder::AvailableOutput() const { return stream_->avail_out; }

}  // namespace velour
